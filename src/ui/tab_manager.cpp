/*
 * Keeps at most one button of a row selected, and shows a badge while there are new items. A click
 * reaches TabClick, which looks up the button's index and activates it. The selected tab is not
 * stored apart: the buttons' own flags are the state.
 */
#include "ui/tab_manager.h"

#include <algorithm>

#include "ui/gui_button_2d.h"

namespace fk {

void TabManager::ListMembers(MemberTable& members) {
  members.AddField("onTabChange", onTabChange, &onTabChangeAssigner);
  members.AddMethod("TabClick", this, &TabManager::TabClick);
}

void TabManager::OnCreate() {
  if (onTabChangeAssigner) onTabChangeAssigner->OnCreate();
  for (const Ref<GUIButton2D>& tab : tabs) tab->onClick = {this, &TabManager::TabClick};
}

void TabManager::ActivateTab(int tabId) {
  // An id outside the list throws here, before any button has changed.
  GUIButton2D& tab = *tabs.at(tabId);
  if (tab.selected()) return;
  DeactivateTabs();
  tab.SetSelected(true);
  // Raised last, so a handler that asks for currentTabId already gets the new tab.
  onTabChange(tabId);
}

void TabManager::ActivateTab(const GUIButton2D& tab) {
  // Buttons are matched by address; one that is not in the list is ignored.
  const auto found = std::ranges::find(tabs, &tab, &Ref<GUIButton2D>::get);
  if (found != tabs.end()) ActivateTab(static_cast<int>(found - tabs.begin()));
}

int TabManager::currentTabId() const {
  const auto found = std::ranges::find_if(tabs, [](const Ref<GUIButton2D>& tab) { return tab->selected(); });
  return found == tabs.end() ? -1 : static_cast<int>(found - tabs.begin());
}

void TabManager::DeactivateTabs() {
  for (const Ref<GUIButton2D>& tab : tabs) tab->SetSelected(false);
}

void TabManager::TabClick(ITouchable* sender, TouchAndMouse) {
  if (const auto* tab = dynamic_cast<GUIButton2D*>(sender)) ActivateTab(*tab);
}

bool TabAttributeManager::IsNew(int id) const { return newItems && std::ranges::count(newItems(), id) > 0; }

void TabAttributeManager::MarkSeen(int id) {
  if (newItems) std::erase(newItems(), id);
}

void TabAttributeManager::SetAttributeVisibility() {
  if (attributeSceneObject) attributeSceneObject->SetActive(newItems && !newItems().empty());
  notifyAboutChanges();
}

}  // namespace fk
