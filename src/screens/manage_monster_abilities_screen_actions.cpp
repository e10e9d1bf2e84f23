/*
 * Lets the player pick a new ability for one slot of an owned monster. On entry the screen takes
 * the monster and slot set by the caller, sorts the catalogue into one list for each tab and opens
 * the first. A tapped row is refused with a reason or leads to a swap dialog, whose confirmation
 * goes to the store. The store's answer can come after the player has moved on, so it is handled
 * by a static method that looks up the current screen again. Two tutorial hints, first for the
 * tabs and then for the list, follow each other on the same screen.
 */
#include "screens/manage_monster_abilities_screen_actions.h"

#include <fmt/format.h>

#include "backend/action_steps.h"
#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"
#include "platform/analytics.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "screens/abilities_list_item_info.h"
#include "screens/manage_abilities_info_box_controller.h"
#include "screens/manage_monster_screen_actions.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/screen_parts.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera_2d_positioner.h"
#include "ui/tab_manager.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using Steps = TutorialStates_ManageMonster;

// The index is the tab's number, so this order decides which abilities a tab lists.
constexpr std::array kTabKinds = {TAbilityType::Force, TAbilityType::Fear, TAbilityType::Toxic, TAbilityType::Electric};

// Both must hold: the chapter is unfinished, and the tutorial's present step lets this one come
// next.
bool IsHintDue(Steps step) {
  return !AllPersistentInfo::instance().userInfo->HasFinishedTutorial(TutorialStates::ManageMonster) &&
         TutorialManager::NextState(TutorialManager::instance().tutorialStep, step);
}

// The tapped object may be null; the event then ends in an empty name.
void RecordHintTap(std::string_view stepName, const SceneObject* clicked) {
  Analytics::DesignEvent(fmt::format("Tutorial:ManageMonster:{}:{}", stepName, clicked ? clicked->name : ""));
}

// What the hint on the tabs leaves uncovered: the tabs, and each row's words and buttons. The hint on the list frames
// it whole, rows cut by its scrolling and all, and leaves the tabs uncovered.
const std::vector<std::string> kListParts = {"Kinds/*Tab",        "Row/AbilityName", "Row/Description", "Row/Cooldowns",
                                             "Row/ChangeAbility", "Row/AddAbility",  "Row/InUse",       "Row/Locked"};
// Their cards stand over the monster's panel on the left: the list and its tabs fill the rest of a 16:9 screen.
constexpr Vec2 kCardBesideTheList{3.6f, 3.4f};
constexpr float kToTheLeft = 12;

void ShowListHintIfDue() {
  if (!IsHintDue(Steps::UnlocksFromLvl)) return;
  const auto afterClick = [](SceneObject* clicked) {
    RecordHintTap("UnlocksFromLvl", clicked);
    // This is the last hint of the chapter, so the whole chapter is completed and not just a step
    // marked.
    TutorialManager::instance().CompleteChapter(TutorialStates::ManageMonster);
  };
  // The shelf under the list grows down on a narrower screen, and the frame with it; the window keeps within it.
  const float growth = 2 * Camera2DPositioner::deltaY();
  // Moving the centre down by half the growth keeps the upper edge in place. With a growth of 1
  // the centre goes from -0.85 to -1.35 and the height from 5.7 to 6.7: the top stays at 2.0, and
  // the bottom drops from -3.7 to -4.7.
  TutorialManager::instance().ShowTutorialForArea(nullptr, {2, -0.85f - growth / 2, 0}, {10.8f, 5.7f + growth, 1},
                                                  {
                                                      .pointerAxis = PointerAxis::Up,
                                                      .pointerOffset = 1.6f + growth / 2,
                                                      .infoText = Translate("TUTORIAL_MANAGEMONSTER_UNLOCKSFROMLVL"),
                                                      .textOffset = kToTheLeft,
                                                      .textAxis = PointerAxis::Left,
                                                      .cardSize = kCardBesideTheList,
                                                      .neighbours = {"Kinds/*Tab"},
                                                      .panel = Ref(FindObject("Shelf")),
                                                      .callbackAfterClick = afterClick,
                                                      .waitForNoDialogs = true,
                                                  });
}

void ShowTabsHintIfDue() {
  if (!IsHintDue(Steps::ExplainLists)) return;
  const auto afterClick = [](SceneObject* clicked) {
    RecordHintTap("ExplainLists", clicked);
    // Marked before the next hint is tried, because IsHintDue goes by the tutorial's step.
    TutorialManager::instance().MarkStep(Steps::ExplainLists);
    ShowListHintIfDue();
  };
  TutorialManager::instance().ShowTutorialForArea(nullptr, {2, 2.3f, 0}, {10.5f, 1, 1},
                                                  {
                                                      .pointerAxis = PointerAxis::Down,
                                                      .pointerOffset = 0.5f,
                                                      .infoText = Translate("TUTORIAL_MANAGEMONSTER_EXPLAINLISTS"),
                                                      .textOffset = kToTheLeft,
                                                      .textAxis = PointerAxis::Left,
                                                      .cardSize = kCardBesideTheList,
                                                      .neighbours = kListParts,
                                                      .callbackAfterClick = afterClick,
                                                      .waitForNoDialogs = true,
                                                      .popupAppearDelay = 1,
                                                  });
}

void ShowRefusal(std::string_view headerId, std::string reason) {
  DialogsManager::instance().ShowDialog(ActionSteps::Notice("warning", Translate(headerId), std::move(reason)));
}

}  // namespace

// Tuples compare from left to right, and false sorts before true: an open ability from level 8
// stands above a locked one from level 5. The id settles ties, so that two different abilities
// never rank as equal.
bool ManageMonsterAbilitiesScreenActions::AbilityListSorter::operator()(const std::shared_ptr<Ability>& x,
                                                                        const std::shared_ptr<Ability>& y) const {
  const auto rank = [this](const Ability& a) {
    return std::tuple(screen.IsAbilityLocked(a), a.availableFromLevel, a.id);
  };
  return rank(*x) < rank(*y);
}

// The registry is tested first, as it can be null; the state machine is asked only when it exists.
ManageMonsterAbilitiesScreenActions* ManageMonsterAbilitiesScreenActions::IfCurrent() {
  const auto registry = MenuScreenToSceneObjectLinker::instance();
  const bool isCurrent = registry && GlobalGameStateManager::instance().stateMachine.IsCurrentState(
                                         MenuStates::i().manageMonsterAbilities);
  return isCurrent ? registry->screenManageMonsterAbilities->Get<ManageMonsterAbilitiesScreenActions>() : nullptr;
}

void ManageMonsterAbilitiesScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // The shared pointer keeps this record alive until the screen is left, even if the store drops
  // it meanwhile.
  ownedMonster_ = store.userOwnedMonsters.Find(monsterId);
  // The account screen returns here with the slot forgotten, and perhaps with the monster released.
  if (!ownedMonster_) {
    // Nothing has been shown or sorted yet, so leaving here needs no undoing. The monster stays
    // null, which makes taps and late answers do nothing.
    sender.stateMessage = TStateMessage::ShowMainScreen;
    return;
  }
  // Slots count from 1 and the array from 0: slot 2 reads index 1. A slot outside 1 to 3 makes
  // at() throw.
  if (currentSelectedAbilityId < 1) currentSelectedAbilityId = AbilityIdsOf(monster()).at(currentAbilitySlot - 1);

  // Set before the tab opens, since the rows' entrance depends on it.
  screenEnterTime = Time::unscaled();
  // Needs the monster found above, as the sorting asks what is locked for it, and has to come
  // before the tab opens, as the list takes its rows from here.
  SortAbilitiesIntoTabs();
  infoBox->ShowAbilityInfo(FindAbility(currentSelectedAbilityId));
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenManageMonsterAbilities}, true);
  // The wrapper is made on the first visit and used again on later ones.
  if (!nameTextWrapper_) nameTextWrapper_.emplace(*nameTextMesh);
  nameTextMesh->text = nameTextWrapper_->SubstringWithReplacedEnd(monster().displayName(), maxVisualNameWidth,
                                                                  MonsterDisplay::kNameEnding);
  MonsterDisplay::ShowType(*monsterTypeIcon, *monsterTypeIconBackground, store.allMonsters.at(monsterId)->type);
  tabManager->ActivateTab(0);
  ShowTabsHintIfDue();
}

void ManageMonsterAbilitiesScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  // This also sets currentSelectedAbilityId to 0. If the screen is entered again without a new
  // choice, ScreenOnEnter then reads the ability from the slot.
  infoBox->ClearInfo();
  tabManager->DeactivateTabs();
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenManageMonsterAbilities}, false);
  // From here on OnAbilityItemClick and OnSwapped treat the screen as having no monster.
  ownedMonster_ = nullptr;
}

// Runs on every entry, because what is locked, and with it the order, differs between monsters and
// changes with their level.
void ManageMonsterAbilitiesScreenActions::SortAbilitiesIntoTabs() {
  for (int tab = 0; tab < kTabCount; ++tab) {
    RecordList<Ability>& list = abilityTypeLists_[tab];
    list.clear();
    for (const auto& [id, ability] : AllPersistentInfo::instance().allAbilities) {
      if (ability->type == kTabKinds[tab]) list.push_back(ability);
    }
    std::ranges::sort(list, AbilityListSorter{*this});
  }
}

void ManageMonsterAbilitiesScreenActions::OnTabChange(int newTab) {
  // A number out of range keeps the tab that was open, and the list is still set up again for that
  // one.
  if (newTab >= 0 && newTab < kTabCount) tab_ = newTab;
  // The size is passed as a function, so it is read from the open tab's list whenever it is asked
  // for.
  typeAbilityList->InitializeList({this, [this] { return static_cast<int>(abilityTypeList().size()); }},
                                  {this, &ManageMonsterAbilitiesScreenActions::OnAbilityItemClick}, nullptr, 0);
}

void ManageMonsterAbilitiesScreenActions::UpdateLists() {
  if (typeAbilityList && typeAbilityList->object().activeInHierarchy()) typeAbilityList->UpdateList(0);
}

// Falls back on the record held since entry when the store no longer has the monster. With neither
// there is nothing to refer to, so callers need a monster that was found on entry.
const OwnedMonster& ManageMonsterAbilitiesScreenActions::monster() const {
  const auto stored = AllPersistentInfo::instance().userOwnedMonsters.Find(monsterId);
  return stored ? *stored : *ownedMonster_;
}

// The level depends on the monster's type, so it can differ from the availableFromLevel that the
// list is sorted by.
int ManageMonsterAbilitiesScreenActions::UnlockLevelOf(const Ability& ability) const {
  return ability.AvailableFromLevelAccordingToMonsterType(
      AllPersistentInfo::instance().allMonsters.at(monsterId)->type);
}

bool ManageMonsterAbilitiesScreenActions::IsAbilityLocked(const Ability& ability) const {
  const Monster& species = *AllPersistentInfo::instance().allMonsters.at(monsterId);
  // The species' own abilities are open at any level, so they are let through before levels are
  // compared.
  if (ability.id == species.ability1 || ability.id == species.ability2 || ability.id == species.ability3) return false;
  // The level itself is enough: an ability from level 7 is locked at 6 and open at 7.
  return monster().level() < UnlockLevelOf(ability);
}

bool ManageMonsterAbilitiesScreenActions::IsAbilityAlreadyInUse(const Ability& ability) const {
  return std::ranges::count(AbilityIdsOf(monster()), ability.id) > 0;
}

void ManageMonsterAbilitiesScreenActions::OnAbilityItemClick(ITouchable* sender, TouchAndMouse) {
  const auto* const row = TouchableSceneObject::ObjectOf(sender).GetInParents<AbilitiesListItemInfo>();
  // Either there is no monster to teach, or the tap did not come from a row.
  if (!ownedMonster_ || !row) return;
  // The row's number refers to the open tab's list; at() throws if it does not lie within it.
  const std::shared_ptr<Ability> ability = abilityTypeList().at(row->idInList);

  // Asked before the lock, so an ability that is both in use and locked is reported as in use.
  if (IsAbilityAlreadyInUse(*ability)) {
    ShowRefusal("DIALOG_ABILITY_ALREADY_USED_CAPTION", Translate("DIALOG_ABILITY_ALREADY_USED_DESCRIPTION"));
  } else if (IsAbilityLocked(*ability)) {
    const int level = UnlockLevelOf(*ability);
    // A level above the highest that a monster can reach gets a text of its own, since waiting
    // would not help.
    const bool isOutOfReach = level > Monster::MAX_AVAILABLE_LEVEL;
    ShowRefusal("DIALOG_ABILITY_LOCKED_CAPTION",
                Translate(isOutOfReach ? "DIALOG_ABILITY_UNAVAILABLE_DESCRIPTION" : "DIALOG_ABILITY_LOCKED_DESCRIPTION",
                          level));
  } else {
    OfferSwap(ability);
  }
}

void ManageMonsterAbilitiesScreenActions::OfferSwap(const std::shared_ptr<Ability>& ability) {
  // The monster, slot and ability are copied now, because the screen's fields may name others by
  // the time the player confirms or the store answers. An empty result means success.
  const auto confirm = [id = monsterId, slot = currentAbilitySlot, ability] {
    AllPersistentInfo::instance().SwapMonsterAbility(
        id, slot, ability, [id, slot](const std::string& result) { OnSwapped(id, slot, result.empty()); });
    return true;
  };
  const Monster& species = *AllPersistentInfo::instance().allMonsters.at(monsterId);
  DialogsManager::instance().ShowDialogAbilitySwap(&CloseDialog, confirm, Translate("ABILITY_MANAGE_SWAP_CAPTION"),
                                                   FindAbility(currentSelectedAbilityId), ability, Translate("CANCEL"),
                                                   MonsterDisplay::PriceCaption("ABILITY_MANAGE_LEARN", species));
}

// Static, so it relies on no controller from the time of the tap. A failure only redraws the
// monster screen's tiles, if that screen shows this monster; a success only concerns the ability
// screen.
void ManageMonsterAbilitiesScreenActions::OnSwapped(int changedMonsterId, int slot, bool succeeded) {
  // A player who has gone back already saw the new ability on its tile, and a refusal has taken it back.
  auto* const monsterScreen = ManageMonsterScreenActions::IfCurrent();
  if (monsterScreen && monsterScreen->monsterId == changedMonsterId && !succeeded) monsterScreen->ShowAbilities();

  auto* const screen = IfCurrent();
  if (!succeeded || !screen || !screen->ownedMonster_ || screen->monsterId != changedMonsterId) return;
  // Reads the slot that is open now, which may not be the one that was swapped.
  screen->currentSelectedAbilityId = AbilityIdsOf(screen->monster()).at(screen->currentAbilitySlot - 1);
  screen->UpdateLists();
  // Goes back only if the player is still at the swapped slot. If slot 1 is answered while slot 2
  // is open, the list is refreshed and the screen stays.
  if (screen->currentAbilitySlot == slot) {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowManageMonsterScreen;
  }
}

}  // namespace fk
