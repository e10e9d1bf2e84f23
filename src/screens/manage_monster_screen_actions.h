#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/screen_actions_base.h"
#include "engine/template.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class Ability;
class InventoryPopup;
class Monster;
class OwnedMonster;
class SpriteRenderer;

// The tile of one of a monster's three abilities.
class AbilityBox : public Component {
 public:
  Ref<SpriteRenderer> icon;
  Ref<Text2D> nameText;
  Ref<GUIButton2D> button;
  // Null for an empty slot.
  std::shared_ptr<Ability> ability;
  // 1 to 3.
  int abilitySlot = 0;

  void SetInfo(std::shared_ptr<Ability> shownAbility, int slot, TouchHandler clickAction);
};

// The screen of one monster: one of the player's, with its level, stats and abilities, or a discovered one for hire.
class ManageMonsterScreenActions : public ScreenActionsBase {
 public:
  static constexpr int kAbilitySlots = 3;

  Ref<SceneObject> hireButton;
  Ref<Text2D> hireButtonText;
  Ref<SceneObject> releaseButton;
  Ref<SceneObject> xpBar;
  Ref<SpriteRenderer> xpBarFill;
  Ref<Text2D> levelText;
  Ref<Text2D> xpText;
  Ref<SceneObject> maxLevelReached;
  Ref<Text2D> attackText;
  Ref<Text2D> defenceText;
  Ref<Text2D> luckText;
  std::array<Ref<SceneObject>, kAbilitySlots> abilityHolders;
  Template abilityTemplate;
  // The drinks popup stands on the anchor. While it is open the elements are in front of it, with the arrow.
  Ref<SceneObject> inventoryPopupAnchor;
  Ref<SceneObject> xpElements;
  Ref<SceneObject> inventoryPopupArrow;

  // Set before the switch to this screen.
  int monsterId = -1;
  bool isOwnedMonster = false;

  // The controller while its screen is the current one; null otherwise.
  static ManageMonsterScreenActions* IfCurrent();

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void ShowAbilities();
  void ShowXPInventoryPopup();
  static Routine PlaySelfAnimationNextFrame();

  void XPBarClick();
  void HireMonsterClick();
  void ReleaseMonsterClick();
  void ManageMonsterAbilitiesClick(ITouchable* sender, TouchAndMouse touch);
  void AbilityInfoClick(ITouchable* sender, TouchAndMouse touch);

  void OnRemove() override;

 private:
  void ShowOwned(const OwnedMonster& owned);
  void ShowForHire(const Monster& species);
  void ShowStats(int attack, int defence, int luck);
  void ShowAbilityHintIfDue();
  // Makes the shown monster the current one, and offers its release unless it is the last.
  void FollowParty();
  void EnableHireButton(bool enabled);

  // An answer may find the player on any screen, even in a fight.
  static void OnHired(int hiredId);
  static void OnReleased(int releasedId);
  static void ShowChangedParty();

  std::array<Ref<AbilityBox>, kAbilitySlots> abilityButtons_;
  Ref<InventoryPopup> xpInventory_;
};

}  // namespace fk
