/*
 * Shows one monster, either owned, with its experience and a release button, or for hire, with its
 * price. On entry isOwnedMonster chooses between the two, and both then share the same ability
 * tiles with different taps. Hiring and releasing go through the store, and their answers may
 * arrive when another monster or screen is up; they therefore carry the monster's id and compare
 * it with what is current. If the answer concerns the shown monster, the game moves to another
 * screen. Otherwise only the views of the party are brought up to date.
 */
#include "screens/manage_monster_screen_actions.h"

#include "backend/action_steps.h"
#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "core/main_screen_actions.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "platform/analytics.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_popup.h"
#include "screens/manage_abilities_info_box_controller.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "screens/screen_parts.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/audio_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using namespace MonsterDisplay;

// The three parts make up one screen, so they are switched on and off together.
void SetPartsActive(bool active) {
  using Menu = MenuScreenToSceneObjectLinker;
  SetScreenPartsActive({&Menu::screenMonster3D, &Menu::screenManageMonster, &Menu::screenMonsterNameAndHP}, active);
}

// The sender has to lie within an AbilityBox, as the result is used without a test for null.
const AbilityBox& BoxOf(ITouchable* sender) {
  return *TouchableSceneObject::ObjectOf(sender).GetInParents<AbilityBox>();
}

}  // namespace

void AbilityBox::SetInfo(std::shared_ptr<Ability> shownAbility, int slot, TouchHandler clickAction) {
  ability = std::move(shownAbility);
  abilitySlot = slot;
  button->onClick = std::move(clickAction);
  // Uses the member, because the parameter has been moved from.
  ShowAbilityHeading(*icon, *nameText, ability.get());
}

// Two states share this controller, so either one counts as current.
ManageMonsterScreenActions* ManageMonsterScreenActions::IfCurrent() {
  const auto registry = MenuScreenToSceneObjectLinker::instance();
  const ScreenState& state = GlobalGameStateManager::instance().stateMachine.State();
  const bool isCurrent = registry && (state == MenuStates::i().manageMonster || state == MenuStates::i().monsterInfo);
  return isCurrent ? registry->screenManageMonster->Get<ManageMonsterScreenActions>() : nullptr;
}

void ManageMonsterScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Its release may have been answered while the account screen was up, which returns here.
  if (!store.userOwnedMonsters.contains(monsterId)) isOwnedMonster = false;

  SetPartsActive(true);
  NamePanel().SetInfoOfMonster(monsterId, isOwnedMonster);
  hireButton->SetActive(!isOwnedMonster);
  xpBar->SetActive(isOwnedMonster);
  if (isOwnedMonster) {
    ShowOwned(*store.userOwnedMonsters.at(monsterId));
  } else {
    ShowForHire(*store.allMonsters.at(monsterId));
  }
  ShowAbilities();
  // Comes after ShowAbilities, which creates the boxes whose buttons the hint points at.
  if (isOwnedMonster) ShowAbilityHintIfDue();
}

void ManageMonsterScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  // Saved before the parts, the 3D view among them, are switched off.
  Viewer().SaveAnimationTime();
  SetPartsActive(false);
}

void ManageMonsterScreenActions::OnRemove() {
  // The popup exists only if the experience bar was tapped at least once.
  if (xpInventory_) xpInventory_->Discard();
}

void ManageMonsterScreenActions::ShowOwned(const OwnedMonster& owned) {
  const int level = owned.level();
  const int levelStart = OwnedMonster::GetNeededXPAtLevel(level);
  // Both numbers count from the start of the level. If it starts at 100 and the next at 250, an
  // experience of 160 gives 60 of 150: the text reads 60/150 and the bar is 0.4 full.
  const int progress = owned.experience - levelStart;
  const int span = OwnedMonster::GetNeededXPAtLevel(level + 1) - levelStart;
  levelText->SetText(std::to_string(level));
  SetFullness(*xpBarFill, static_cast<float>(progress) / static_cast<float>(span));
  xpText->SetText(fmt::format("{}/{}", progress, span));
  maxLevelReached->SetActive(level >= Monster::MAX_AVAILABLE_LEVEL);

  const Monster& species = *AllPersistentInfo::instance().allMonsters.at(monsterId);
  // An owned monster's record holds only what it adds to its species: a base of 10 and 3 of its
  // own show as 13.
  ShowStats(species.baseAttack + owned.attack, species.baseDefence + owned.defence, species.baseLuck + owned.luck);
  Viewer().ShowMonster(monsterId, owned.companionId());
  FollowParty();
}

// Also called when the party changes while the screen stays up, so it touches only what depends on
// the party.
void ManageMonsterScreenActions::FollowParty() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  const RecordList<OwnedMonster>& party = store.userOwnedMonsters_list;
  // The last monster cannot be released: with a party of one the button is hidden.
  releaseButton->SetActive(party.size() > 1);
  const auto shown = std::ranges::find(party, monsterId, &OwnedMonster::monsterId);
  // The store keeps the current monster as a position in the list, not as an id. If the shown one
  // is not in the list, the old position stays.
  if (shown != party.end()) store.currentUserMonster = static_cast<int>(shown - party.begin());
}

void ManageMonsterScreenActions::ShowForHire(const Monster& species) {
  releaseButton->SetActive(false);
  // HireMonsterClick turns the button off until its answer, so each showing turns it on again.
  EnableHireButton(true);
  hireButtonText->SetText(PriceCaption("HIRE_FOR_CURRENCY", species));
  maxLevelReached->SetActive(false);
  ShowStats(species.baseAttack, species.baseDefence, species.baseLuck);
  // There is no owned record to take a companion from, so -1 is passed instead.
  Viewer().ShowMonster(monsterId, -1);
}

void ManageMonsterScreenActions::ShowStats(int attack, int defence, int luck) {
  attackText->SetText(std::to_string(attack));
  defenceText->SetText(std::to_string(defence));
  luckText->SetText(std::to_string(luck));
}

// An owned monster shows what is in its slots, and a tap leads to the ability screen; one for hire
// shows its species' defaults, and a tap only explains them. It can be called again at any time to
// redraw the tiles.
void ManageMonsterScreenActions::ShowAbilities() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const Monster& species = *store.allMonsters.at(monsterId);
  const auto owned = isOwnedMonster ? store.userOwnedMonsters.at(monsterId) : nullptr;
  const std::array ids =
      owned ? AbilityIdsOf(*owned) : std::array{species.ability1, species.ability2, species.ability3};
  const TouchHandler click{this, owned ? &ManageMonsterScreenActions::ManageMonsterAbilitiesClick
                                       : &ManageMonsterScreenActions::AbilityInfoClick};
  for (int i = 0; i < kAbilitySlots; ++i) {
    // Each tile is created once and then refilled on later calls.
    if (!abilityButtons_[i]) abilityButtons_[i] = Instantiate(abilityTemplate, abilityHolders[i]).Get<AbilityBox>();
    // Slots are numbered from 1, so the first tile carries slot 1.
    abilityButtons_[i]->SetInfo(FindAbility(ids[i]), i + 1, click);
  }
}

void ManageMonsterScreenActions::ShowAbilityHintIfDue() {
  using Steps = TutorialStates_ManageMonster;
  TutorialManager& tutorial = TutorialManager::instance();
  // Which chapters are finished is read from the user data, so the hint waits until that is up to
  // date.
  if (AllPersistentInfo::userDataStatus() != AllPersistentInfo::UserDataStatus::UpToDate ||
      AllPersistentInfo::instance().userInfo->HasFinishedTutorial(TutorialStates::ManageMonster) ||
      !TutorialManager::NextState(tutorial.tutorialStep, Steps::ClickOnAbility)) {
    return;
  }
  const auto afterClick = [](SceneObject* clicked) {
    // The event names the parent of the tapped object; without one the name is empty.
    const SceneObject* const holder = clicked ? clicked->parent() : nullptr;
    Analytics::DesignEvent("Tutorial:ManageMonster:ClickOnAbility:" + (holder ? holder->name : ""));
    TutorialManager::instance().MarkStep(Steps::ClickOnAbility);
  };
  std::vector<Ref<TouchableSceneObject>> buttons;
  for (const AbilityBox* box : abilityButtons_) buttons.emplace_back(box->button);
  tutorial.ShowTutorialForButtons(buttons, {
                                               .windowBoundScale = {1.2f, 1.2f, 1},
                                               .pointerAxis = PointerAxis::Left,
                                               .pointerOffset = 1.5f,
                                               .infoText = Translate("TUTORIAL_MANAGEMONSTER_CLICKONABILITY"),
                                               .textOffset = 7.5f,
                                               .callbackAfterClick = afterClick,
                                               .waitForNoDialogs = true,
                                               .popupAppearDelay = 0.5f,
                                           });
}

// A second tap hides the popup again. For a monster that is not owned, a tap opens nothing.
void ManageMonsterScreenActions::XPBarClick() {
  if (xpInventory_ && xpInventory_->isVisible()) {
    xpInventory_->HideInventory();
  } else if (isOwnedMonster) {
    ShowXPInventoryPopup();
  }
}

void ManageMonsterScreenActions::ShowXPInventoryPopup() {
  DialogsManager& dialogs = DialogsManager::instance();
  // Built at the first use and kept for the next ones; the test that follows covers the case where
  // none could be built.
  if (!xpInventory_) {
    xpInventory_ =
        dialogs.BuildInventoryPopup(inventoryPopupAnchor, HorizontalAnchorPoint::Left, VerticalAnchorPoint::Bottom,
                                    kDrinksPopupHeight, xpElements, inventoryPopupArrow);
  }
  if (!xpInventory_) return;

  RecordList<ItemDrink> forSale;
  const auto drink = AllPersistentInfo::instance().allItemDrinks.Find(static_cast<int>(DrinkIDs::XpOverTimeSmall));
  // The small experience drink is offered only if it is in the catalogue and some recipe for it is
  // available. Otherwise the list stays empty.
  if (drink && !Recipe::GetAvailableRecipesFor(*drink).empty()) forSale.push_back(drink);
  dialogs.ShowDrinksInventoryPopup(*xpInventory_, &InventoryPopup::IsDrinkXPFilter, [] {}, forSale, false);
}

void ManageMonsterScreenActions::ManageMonsterAbilitiesClick(ITouchable* sender, TouchAndMouse) {
  const AbilityBox& box = BoxOf(sender);
  auto& abilities = *MenuScreenToSceneObjectLinker::instance()
                         ->screenManageMonsterAbilities->Get<ManageMonsterAbilitiesScreenActions>();
  // The target screen's fields are filled before the switch is requested, since its ScreenOnEnter
  // reads them. An empty tile passes -1, and that screen then looks into the slot itself.
  abilities.currentSelectedAbilityId = box.ability ? box.ability->id : -1;
  abilities.currentAbilitySlot = box.abilitySlot;
  abilities.monsterId = monsterId;
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowManageMonsterAbilitiesScreen;
}

void ManageMonsterScreenActions::AbilityInfoClick(ITouchable* sender, TouchAndMouse) {
  const AbilityBox& box = BoxOf(sender);
  if (!box.ability) return;
  // The swap dialog serves as a plain description here: no second ability, no action and an empty
  // action caption.
  DialogsManager::instance().ShowDialogAbilitySwap(&CloseDialog, nullptr, Translate("DIALOG_ABILITY_INFO_CAPTION"),
                                                   box.ability, nullptr, Translate("OK"), "");
}

void ManageMonsterScreenActions::ReleaseMonsterClick() {
  // Holds the id rather than the controller, so the answer still names the right monster if
  // another one is shown by then.
  const auto confirm = [id = monsterId] {
    AllPersistentInfo::instance().ReleaseMonster(id, [id](const std::string& result) {
      // A refusal leaves everything as it was.
      if (result.empty()) OnReleased(id);
    });
    return true;
  };
  DialogsManager::instance().ShowDialog({
      .onCancel = &CloseDialog,
      .onAction = confirm,
      .headerIcon = VisualItemsLoader::LoadIcon("warning"),
      .headerText = Translate("DIALOG_ARE_YOU_SURE"),
      .subheaderText = Translate("DIALOG_LET_GO_TEXT"),
      .cancelButtonText = Translate("NO"),
      .actionButtonText = Translate("YES_LET_IT_GO"),
  });
}

void ManageMonsterScreenActions::OnReleased(int releasedId) {
  GlobalGameStateManager& states = GlobalGameStateManager::instance();
  const auto* const screen = IfCurrent();
  const auto* const abilities = ManageMonsterAbilitiesScreenActions::IfCurrent();
  // The sound is the menu scene's.
  if (MenuScreenToSceneObjectLinker::instance()) AudioManager::instance().PlaySound("Dismiss");
  // Goes back only from a screen that shows the released monster. The ability screen leads to the
  // main screen instead, as the monster screen behind it would show the same monster.
  if (screen && screen->monsterId == releasedId) {
    states.GoBack();
  } else if (abilities && abilities->monsterId == releasedId) {
    states.stateMessage = TStateMessage::ShowMainScreen;
  } else {
    ShowChangedParty();
  }
  ChallengesManager::instance().MonsterDismissed(releasedId);
}

void ManageMonsterScreenActions::HireMonsterClick() {
  // Before the call, which may answer at once.
  EnableHireButton(false);
  // The id is copied because the screen may show another monster when the answer comes, and the
  // reference is tested because the controller may be gone.
  AllPersistentInfo::instance().BuyMonster(monsterId, [screen = Ref(this), id = monsterId](const std::string& result) {
    // OnHired can throw, for example from at() if the store lacks the monster. Catching it here
    // lets the hire button still be turned on again below.
    try {
      if (result.empty()) OnHired(id);
    } catch (const std::exception& error) {
      const std::string report =
          fmt::format("yeah. HireMonsterClick callback. MonsterId: {}; error: {}", id, error.what());
      LogWarning("{}", report);
      LogWarning("{}; all monsters: {}", report, ToJson(AllPersistentInfo::instance().userOwnedMonsters_list));
    }
    if (screen) screen->EnableHireButton(true);
  });
}

// Splits on whether the player is still looking at the hired monster, but the challenges are told
// in both cases.
void ManageMonsterScreenActions::OnHired(int hiredId) {
  auto* const screen = IfCurrent();
  const bool isAwaited = screen && screen->monsterId == hiredId;
  if (isAwaited) {
    // From here FollowParty may run for this screen, and a new entry shows the monster as owned.
    screen->isOwnedMonster = true;
    // The routine is started on the manager, so it does not hang on this screen, which is about to
    // be left.
    ManagerComponent::instance().StartRoutine(PlaySelfAnimationNextFrame());
  }

  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const auto owned = store.userOwnedMonsters.at(hiredId);
  ChallengesManager& challenges = ChallengesManager::instance();
  if (challenges.UserBoughtNewMonster(*owned)) challenges.ShowChallengeCompletedDialog({}, {});
  challenges.MonsterAcquired(*owned, store.userInfo->maxMonsterLevel);

  if (isAwaited) {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  } else {
    ShowChangedParty();
  }
}

void ManageMonsterScreenActions::ShowChangedParty() {
  // Without the menu scene there are no views to refresh.
  if (!MenuScreenToSceneObjectLinker::instance()) return;
  if (IsOnMainScreen()) MainScreenActions::ShowCurrentMonster();
  ActionSteps::UpdateMonsterCarousel(-1);
  if (PartyBox().isShown()) PartyBox().ShowCurrentMonster();
  // The number of monsters decides whether the release button shows, and positions in the list may
  // have shifted.
  if (auto* const screen = IfCurrent(); screen && screen->isOwnedMonster) screen->FollowParty();
}

Routine ManageMonsterScreenActions::PlaySelfAnimationNextFrame() {
  co_await NextFrame();
  // The menu scene may have gone during the frame that was waited for.
  if (MenuScreenToSceneObjectLinker::instance()) Viewer().PlaySelfAnimation();
}

void ManageMonsterScreenActions::EnableHireButton(bool enabled) {
  // Only the collider is switched: the button stays visible but takes no taps.
  if (auto* collider = hireButton->Get<BoxCollider>()) collider->SetEnabled(enabled);
}

}  // namespace fk
