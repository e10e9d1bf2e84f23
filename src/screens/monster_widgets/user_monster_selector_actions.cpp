/*
 * Runs the drop-down from which the player picks the current monster. ShowList and HideList are a
 * pair: what one adds, from listeners to rows, the other takes away, with isVisible_ as the guard.
 * A tap on a row writes its index to the store, and ShowCurrentMonster then closes the list and
 * redraws the box. Touches elsewhere, Escape and the hiding of the component also end in HideList.
 */
#include "screens/monster_widgets/user_monster_selector_actions.h"

#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/screen_blocker_overlay_controller.h"
#include "exploration/ar_screen_actions.h"
#include "records/owned_monster.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/user_monster_list_item.h"
#include "state/all_persistent_info.h"
#include "ui/camera_2d_positioner.h"
#include "ui/gui_button_2d.h"
#include "ui/input_manager.h"
#include "ui/scrollbar_2d.h"

namespace fk {
namespace {

constexpr float kShortestScroll = 0.001f;

}  // namespace

void UserMonsterSelectorActions::ShowCurrentMonster() {
  HideList();
  swapButton->object().SetActive(UserMonsterListItem::GetOtherUserMonstersCount() > 0);
  currentUserMonster->SetMonster(MonsterDisplay::CurrentMonster());
}

void UserMonsterSelectorActions::ShowList() {
  if (isVisible_) return;
  topPartBox->SetActive(true);
  listBackground->SetActive(true);
  const auto rows = static_cast<float>(UserMonsterListItem::GetOtherUserMonstersCount());
  // The background moves down by the rows' height: 3 rows of height 2 give -6, while 8 stop at
  // -12.55.
  listBackground->SetLocalY(-std::min(kLongestBackground, rows * currentUserMonster->ItemHeight()));
  InputManager::instance().onTouchBegan.Add(this, &UserMonsterSelectorActions::TouchAnywhere);
  swapButton->SetSelected(true);

  userMonstersList->InitializeList(&UserMonsterListItem::GetOtherUserMonstersCount,
                                   {this, &UserMonsterSelectorActions::OtherMonsterClick}, nullptr, 0);
  Camera2DPositioner::AddOnReposition({this, &UserMonsterSelectorActions::OnReposition});
  scrollbar->SetCurrentValue(0);
  isVisible_ = true;
}

void UserMonsterSelectorActions::HideList() {
  if (!std::exchange(isVisible_, false)) return;
  topPartBox->SetActive(false);
  userMonstersList->DestroyList();
  scrollbar->object().SetActive(false);
  listBackground->SetActive(false);
  Camera2DPositioner::RemoveOnReposition({this, &UserMonsterSelectorActions::OnReposition});
  InputManager::instance().onTouchBegan.Remove(this, &UserMonsterSelectorActions::TouchAnywhere);
  swapButton->SetSelected(false);
}

void UserMonsterSelectorActions::SwapClick() { swapButton->selected() ? HideList() : ShowList(); }

void UserMonsterSelectorActions::OtherMonsterClick(ITouchable* sender, TouchAndMouse) {
  const auto* const row = sender ? TouchableSceneObject::ObjectOf(sender).Get<UserMonsterListItem>() : nullptr;
  if (!row) return;
  // ownedIndex() depends on currentUserMonster, so it has to be read before that changes.
  // ShowCurrentMonster then destroys the rows, so row is not to be used after it.
  AllPersistentInfo::instance().currentUserMonster = row->ownedIndex();
  ShowCurrentMonster();

  SceneObject& arScreen = *MenuScreenToSceneObjectLinker::instance()->screenAR;
  if (arScreen.activeSelf()) arScreen.Get<ARScreenActions>()->ShowMonster(currentUserMonster->monster()->monsterId());
}

void UserMonsterSelectorActions::TouchAnywhere(ITouchable* sender, TouchAndMouse) {
  if (sender) {
    const auto* const touched = dynamic_cast<Component*>(sender);
    // The swap button is left to SwapClick: closing the list here would unselect it, and the click
    // that follows would open the list again.
    if (!touched || touched == swapButton.get() || touched->object().tag == kKeepOpenTag) return;
  }
  HideList();
}

void UserMonsterSelectorActions::OnReposition() {
  scrollbar->object().SetActive(scrollbar->maxValue() >= kShortestScroll);
}

void UserMonsterSelectorActions::OnFrame() {
  // HideList does nothing while the list is closed, so that needs no test here.
  if (Input::Game().Released(Key::Escape) && !ScreenBlockerOverlayController::isScreenBlocked()) HideList();
}

}  // namespace fk
