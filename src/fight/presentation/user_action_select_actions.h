#pragma once

#include <array>
#include <memory>
#include <vector>

#include "fight/action_bar.h"
#include "ui/fwd.h"

namespace fk {

class Ability;
class CookieBoxController;
class CooldownVisualEffects;
class PowerBarController;
class TurnTimeVisualEffects;

// The action bar: three abilities, the cookie box and the skip button. The local fighter opens a choice, reads
// `userActionType` every frame until it is set, and closes the choice again.
class UserActionSelectActions : public ActionBar {
 public:
  static constexpr int kSlotCount = 3;

  // A button that is DisabledClickable is dimmed, but still explains itself when tapped.
  enum class EnableType { Enabled, DisabledClickable, Disabled };

  Ref<SceneObject> abilityButtons;
  Ref<GUIButton2D_SecondLayer> ability1Button;
  Ref<GUIButton2D_SecondLayer> ability2Button;
  Ref<GUIButton2D_SecondLayer> ability3Button;
  Ref<GUIButton2D_SecondLayer> skipTurnButton;
  Ref<GUIButton2D_SecondLayer> cookieBoxButton;
  // Takes the touch that stops the power bar.
  Ref<TouchableSceneObject> secondClickCatcher;
  Ref<PowerBarController> powerBar;
  Ref<CookieBoxController> cookieBox;
  Ref<CooldownVisualEffects> ability1CooldownMarker;
  Ref<CooldownVisualEffects> ability2CooldownMarker;
  Ref<CooldownVisualEffects> ability3CooldownMarker;
  Ref<TurnTimeVisualEffects> turnTimer;
  // The "i" on each ability's tile, which stands on the tile's corner. A hint at the tiles hides them until it is
  // tapped, since a tap there would open the ability's description instead.
  std::array<Ref<SceneObject>, kSlotCount> infoButtons;

  bool powerBarActive = false;

  // For the local fighter, which must outlive its use of the bar.
  void InitializeScreen(IPlayer& user) override;
  void StartUserActionSelect() override;
  void EndUserActionSelect() override;
  void UpdateCooldownMarkers() override;

  // Click handlers.
  void AbilityButton1Click() { AbilityButtonClick(0); }
  void AbilityButton2Click() { AbilityButtonClick(1); }
  void AbilityButton3Click() { AbilityButtonClick(2); }
  void InfoButton1Click() { InfoButtonClick(0); }
  void InfoButton2Click() { InfoButtonClick(1); }
  void InfoButton3Click() { InfoButtonClick(2); }
  void CookieBoxClick();
  void CookieBoxInfoClick();
  void SkipTurnClick();

  // Dialogs.
  static void ShowCooldownInfoDialog(int abilityId, int cooldownLeft);
  static void ShowAbilityInfoDialog(int abilityId);
  static void ShowDetailedAbilityInfoDialog(const std::shared_ptr<Ability>& ability);
  static void ShowEmptyAbilityInfoDialog();

 private:
  GUIButton2D_SecondLayer& ButtonOf(int slot) const;
  int CooldownOf(int slot) const;

  static void EnableAbilityButton(GUIButton2D_SecondLayer& button, EnableType enable);
  void CloseControls();
  void UpdateCooldownMarker(int slot);
  void ShowAbilityTutorial(const std::vector<Ref<TouchableSceneObject>>& readyButtons);
  void ShowInfoButtons(bool shown);
  void ShowCookieTutorials();
  void ShowPowerBarTutorial();

  void AbilityButtonClick(int slot);
  void InfoButtonClick(int slot);
  void GenericAbilityClickHandler(int abilityId, GUIButton2D_SecondLayer& button);
  void AbilityStrengthChosen(int abilityId);
  void AbilityStrengthChosen(int abilityId, float power);
  void CookieUsageHandler(int id);

  // Null for an empty slot.
  std::array<std::shared_ptr<Ability>, kSlotCount> abilities_;
  IPlayer* player_ = nullptr;
};

}  // namespace fk
