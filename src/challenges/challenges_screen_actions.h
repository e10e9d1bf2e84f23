#pragma once

#include "core/screen_actions_base.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class ChallengesInfoBoxController;
class ListController;
class TabAttributeManager;

// The challenges screen: the list of active challenges, and a box that tells of the one tapped.
class ChallengesScreenActions : public ScreenActionsBase {
 public:
  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void ListItemClick(ITouchable* sender, TouchAndMouse touch);

  // These two are safe to call from anywhere, also during a fight.
  // Sets the top row's badge.
  static void NotifyAboutNewAttributeChanges();
  // Lays the list out again, and clears the selection.
  static void RefreshIfShown(int scrollToItem);

  Ref<ListController> challengesList;
  Ref<ChallengesInfoBoxController> infoBox;
  Ref<TabAttributeManager> tabAttributeManager;
};

}  // namespace fk
