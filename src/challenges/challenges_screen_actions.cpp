/*
 * Shows and hides the parts of the challenges screen, fills its list and hands a tapped row to the
 * info box. Entering activates the parts before the list is built, and leaving hides them last,
 * after the list and the box have been cleared. The two static functions work without an instance:
 * they reach the scene through the linker and return early when there is no menu or the part they
 * need is hidden.
 */
#include "challenges/challenges_screen_actions.h"

#include "challenges/challenges_info_box_controller.h"
#include "challenges/challenges_list_item_info.h"
#include "challenges/challenges_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "engine/log.h"
#include "ui/gui_button_2d.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/tab_manager.h"

namespace fk {
namespace {

void ShowChallengesScreen(bool shown) {
  const auto menu = MenuScreenToSceneObjectLinker::instance();
  for (const auto& part :
       {menu->screenBackground, menu->screenTopRow, menu->screenTopCurrency, menu->screenChallenges}) {
    part->SetActive(shown);
  }
  menu->screenTopRow->Get<TopRowActions>()->challengesButton->SetSelected(shown);
}

}  // namespace

void ChallengesScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  ShowChallengesScreen(true);
  // Set before InitializeList receives the same manager, so the badge callback is already in place
  // when the list starts to use it.
  tabAttributeManager->notifyAboutChanges = &NotifyAboutNewAttributeChanges;
  challengesList->InitializeList(&ChallengesListItemInfo::GetChallengesCount,
                                 {this, &ChallengesScreenActions::ListItemClick}, tabAttributeManager.get(), 0);
  infoBox->ShowGenericInfo();
}

void ChallengesScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  challengesList->DisableAllVisibleNewAttributes();
  infoBox->ClearInfo();
  ShowChallengesScreen(false);
}

void ChallengesScreenActions::ListItemClick(ITouchable* sender, TouchAndMouse) {
  const auto* row = TouchableSceneObject::ObjectOf(sender).Get<ChallengesListItemInfo>();
  if (!row) return LogError("ChallengesListItemInfo script == null");
  const int index = row->challengeIndex();
  // The active list has been rebuilt under the rows.
  if (index != row->idInList) challengesList->UpdateList();
  // Uses the index looked up at the tap, not idInList: a row with idInList 3 whose challenge is
  // now at 2 opens challenge 2. A negative index leaves the box as it was.
  if (index >= 0) infoBox->ShowChallengeInfo(index);
}

void ChallengesScreenActions::NotifyAboutNewAttributeChanges() {
  const auto menu = MenuScreenToSceneObjectLinker::instance();
  // A hidden row sets its badges when it is shown.
  if (!menu || !menu->screenTopRow->activeSelf()) return;
  const ChallengesManager& challenges = ChallengesManager::instance();
  menu->screenTopRow->Get<TopRowActions>()->challengesAttn->SetActiveAndRestoreInitialState(
      challenges.HasCompletedChallenges() || challenges.HasNewChallenges());
}

void ChallengesScreenActions::RefreshIfShown(int scrollToItem) {
  const auto menu = MenuScreenToSceneObjectLinker::instance();
  if (!menu || !menu->screenChallenges->activeSelf()) return;
  // A static function has no screen of its own, so it takes the one attached to the scene object.
  const auto& screen = *menu->screenChallenges->Get<ChallengesScreenActions>();
  screen.infoBox->ShowGenericInfo();
  screen.challengesList->UpdateList(scrollToItem);
}

}  // namespace fk
