#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/delegate.h"
#include "fight/fight_types.h"
#include "ui/fwd.h"
#include "ui/text_mesh_wrapper.h"

namespace fk {

class InventoryPopup;
class SpriteRenderer;

// The panel with one monster's name, type and health, shared by the main screen and the monster screen. For a monster
// of the player's it follows the regenerating health, and offers renaming, healing drinks and the AR view.
class MonsterNameAndHPActions : public Component {
 public:
  Ref<SpriteRenderer> hpBarFill;
  Ref<Text2D> hpText;
  Ref<TouchableSceneObject> hpBarButton;
  // Begins at its object's origin, and has the collider of the rename touch.
  Ref<TextMesh> nameTextMesh;
  Ref<SceneObject> tiredMarker;
  // The bar's promise of healing, shown only for a monster of the player's, whose bar opens the drinks.
  Ref<SceneObject> healIconObject;
  float maxVisualNameWidth = 0;
  Ref<SpriteRenderer> monsterTypeIconBackground;
  Ref<SpriteRenderer> monsterTypeIcon;
  // The drinks popup hangs from the anchor. While it is open the elements stand in front of it, with the arrow.
  Ref<SceneObject> inventoryPopupAnchor;
  Ref<SceneObject> hpElements;
  Ref<SceneObject> inventoryPopupArrow;
  Ref<SceneObject> ARButton;

  // -1 until a monster is shown.
  int monsterId = -1;
  bool isOwnedMonster = false;

  void SetInfoOfMonster(int shownMonsterId, bool isOwned);
  void SetName(const std::string& newName);
  // Regenerates the health. Unless forced, it redraws only if that has changed something.
  void UpdateHPBar(bool forceUpdate);
  // Seconds between refreshes: fewer while a drink speeds up the healing.
  float GetTimerDeltaUpdate() const;
  void ShowHealthInventoryPopup();

  // Runs the action at once if the current monster is fit to fight. A tired one is offered the health drink first, and
  // the action then finds the loading overlay up. This works while the panel is hidden, whatever it shows.
  void CheckIfCanFightAndDoAction(Action onAction, FightType fightType);

  void ChangeNameClick();
  void MonsterNameInputCallback(const std::optional<std::string>& returnedString);
  void HealthBarClick();
  void GoToARClick();

  void OnFrame() override;
  void OnRemove() override;

 private:
  void UpdateTiredBubble(bool isTired, bool wasTired, bool forceUpdate);
  // Tells the challenges that the current monster has had the health drink.
  static void ReportRestoredHealth();
  static void DrinkAndDoAction(int buyForCurrency, FightType fightType, const Action& onAction);

  std::optional<TextMeshWrapper> nameTextWrapper_;
  Ref<InventoryPopup> healthInventory_;
  // The unscaled time of the next refresh.
  float timer_ = 0;
};

}  // namespace fk
