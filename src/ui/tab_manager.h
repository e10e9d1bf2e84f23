#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "ui/action_assigner.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

// Makes a tab bar of some buttons, with at most one selected. It takes over their click handlers when it is created.
class TabManager : public Component, public IBindable {
 public:
  // A tab's id is its index.
  std::vector<Ref<GUIButton2D>> tabs;
  Delegate<void(int)> onTabChange;
  std::optional<ActionAssigner> onTabChangeAssigner;

  // Nothing happens for the tab that is selected already.
  void ActivateTab(int tabId);
  void ActivateTab(const GUIButton2D& tab);
  // -1 when none is selected.
  int currentTabId() const;
  // Raises nothing.
  void DeactivateTabs();
  void TabClick(ITouchable* sender, TouchAndMouse touch);

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;
};

// Shows a tab's badge for as long as the tab has items that are new to the player.
class TabAttributeManager : public Component {
 public:
  Ref<SceneObject> attributeSceneObject;
  // Gives the store's own list of new ids. It is asked at every use, because a reload replaces the lists.
  std::function<std::vector<int>&()> newItems;
  Action notifyAboutChanges;

  bool IsNew(int id) const;
  // Takes the id off the list; SetAttributeVisibility shows the result.
  void MarkSeen(int id);
  void SetAttributeVisibility();
};

}  // namespace fk
