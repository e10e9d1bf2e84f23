/*
 * Runs the encyclopaedia screen. Entering it ties each tab's marks to a set of new ids in the
 * store, opens the monsters tab and hooks the marks up to the top row's badge. OnTabChange shows
 * one of the two lists and fills it, and a click on a monster leads to a dialog or to another
 * screen. Marks, slots and badge all reflect the same sets in the store, so whoever removes an id
 * must refresh the visibility as well.
 */
#include "screens/vadaruzuziva_screen_actions.h"

#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/sprite_renderer.h"
#include "screens/creature_slot_item.h"
#include "screens/manage_monster_screen_actions.h"
#include "screens/screen_parts.h"
#include "screens/vadaruzuziva_list_item_info.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/tab_manager.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr int kMonstersTab = 0;
constexpr int kCompanionsTab = 1;

// Looked up anew at each call, so no reference to the top row is kept between screens.
TopRowActions& TopRow() { return *MenuScreenToSceneObjectLinker::instance()->screenTopRow->Get<TopRowActions>(); }

// The caller passes the slot's own sprite, so the dialog shows the same silhouette that was
// clicked.
void ShowUnknownMonsterDialog(std::shared_ptr<Sprite> silhouette) {
  DialogsManager::instance().ShowDialogMonster({
      .onCancel = &CloseDialog,
      .headerIcon = std::move(silhouette),
      .headerText = Translate("DIALOG_UNKNOWN_MONSTER_HEADER"),
      .subheaderText = Translate("DIALOG_UNKNOWN_MONSTER_SUBHEADER"),
      .contentRightText = Translate(AllPersistentInfo::supportsAR ? "DIALOG_UNKNOWN_MONSTER_TEXT"
                                                                  : "DIALOG_UNKNOWN_MONSTER_TEXT_SIMPLER"),
      .cancelButtonText = Translate("OK"),
      .minContentWidth = 0,
  });
}

}  // namespace

void VadaruzuzivaScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  // The set is reached through a function because the store can be replaced while the game runs.
  // The auto& return type matters: without it the lambda would return a copy, and removing an id
  // would leave the store unchanged.
  MarksOf(kMonstersTab).newItems = []() -> auto& { return AllPersistentInfo::instance().newMonstersDiscovered; };
  MarksOf(kCompanionsTab).newItems = []() -> auto& { return AllPersistentInfo::instance().newCompanionsDiscovered; };
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenVadaruzuziva}, true, &TopRowActions::vadaruzuzivaButton);
  tabManager->ActivateTab(kMonstersTab);
  for (const int tab : {kMonstersTab, kCompanionsTab}) {
    // Hooked up after the sets are assigned, and before the refresh that brings each tab's mark up
    // to date.
    MarksOf(tab).notifyAboutChanges = {this, &VadaruzuzivaScreenActions::NotifyAboutNewAttributeChanges};
    MarksOf(tab).SetAttributeVisibility();
  }
}

void VadaruzuzivaScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  monstersList->DisableAllVisibleNewAttributes();
  tabManager->DeactivateTabs();
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenVadaruzuziva}, false, &TopRowActions::vadaruzuzivaButton);
}

TabAttributeManager& VadaruzuzivaScreenActions::MarksOf(int tab) const {
  return *tabManager->tabs.at(tab)->object().Get<TabAttributeManager>();
}

void VadaruzuzivaScreenActions::OnTabChange(int newTab) {
  AllPersistentInfo::instance().prevVadaruzuzivaTab = newTab;
  monstersList->object().SetActive(newTab == kMonstersTab);
  // Every tab other than the monsters tab counts as the companions tab, so exactly one list is
  // active.
  companionsList->object().SetActive(newTab != kMonstersTab);
  if (newTab == kMonstersTab) {
    monstersList->InitializeList(&VadaruzuzivaMonsterListItemInfo::ItemCount,
                                 {this, &VadaruzuzivaScreenActions::MonsterSlotClick}, &MarksOf(kMonstersTab), 0);
  } else {
    // Companions get no click handler, hence the nullptr.
    companionsList->InitializeList(&VadaruzuzivaCompanionsListItemInfo::ItemCount, nullptr, &MarksOf(kCompanionsTab),
                                   0);
  }
}

void VadaruzuzivaScreenActions::NotifyAboutNewAttributeChanges() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // The badge covers both tabs: one new companion keeps it lit even after all the new monsters
  // were seen.
  TopRow().vadaruzuzivaAttn->SetActiveAndRestoreInitialState(!store.newMonstersDiscovered.empty() ||
                                                             !store.newCompanionsDiscovered.empty());
}

void VadaruzuzivaScreenActions::MonsterSlotClick(ITouchable* sender, TouchAndMouse) {
  const auto* const slot = TouchableSceneObject::ObjectOf(sender).Get<CreatureSlotItem>();
  // A touched object that has no slot component is ignored.
  if (!slot) return;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Three outcomes: an undiscovered monster opens the dialog, a discovered one its info screen,
  // and an owned one the manage screen.
  if (!store.userDiscoveredMonsters.contains(slot->creatureId)) return ShowUnknownMonsterDialog(slot->icon->sprite);

  auto& screen = *MenuScreenToSceneObjectLinker::instance()->screenManageMonster->Get<ManageMonsterScreenActions>();
  // The target screen gets its monster before the state change is requested, so that it does not
  // open with the previous one.
  screen.monsterId = slot->creatureId;
  screen.isOwnedMonster = store.userOwnedMonsters.contains(slot->creatureId);
  GlobalGameStateManager::instance().stateMessage =
      screen.isOwnedMonster ? TStateMessage::ShowManageMonsterScreen : TStateMessage::ShowMonsterInfoScreen;
  // An owned monster keeps its mark here. For one that is only discovered, the steps below hide
  // the slot's badge, drop the id from the new ones and refresh the tab.
  if (screen.isOwnedMonster) return;

  slot->isNewObject->SetActive(false);
  MarksOf(kMonstersTab).MarkSeen(slot->creatureId);
  MarksOf(kMonstersTab).SetAttributeVisibility();
}

}  // namespace fk
