#pragma once

#include "core/screen_actions_base.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

// The encyclopaedia: a tab with every monster and one with every companion, as silhouettes until they are known.
class VadaruzuzivaScreenActions : public ScreenActionsBase {
 public:
  Ref<ListController> monstersList;
  Ref<ListController> companionsList;
  // Each of its two tabs has a TabAttributeManager.
  Ref<TabManager> tabManager;

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  void OnTabChange(int newTab);
  void MonsterSlotClick(ITouchable* sender, TouchAndMouse touch);
  // Keeps the top row's badge in step with the tabs'.
  void NotifyAboutNewAttributeChanges();

 private:
  TabAttributeManager& MarksOf(int tab) const;
};

}  // namespace fk
