// The action bar's dialogs, and its hints in the tutorial fights.
#include "dialogs/dialogs_manager.h"
#include "fight/player.h"
#include "fight/presentation/active_effects_controller.h"
#include "fight/presentation/fight_hints.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/general_ui_actions.h"
#include "fight/presentation/power_bar_controller.h"
#include "fight/presentation/user_action_select_actions.h"
#include "records/ability.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using namespace FightHints;

// Factors on the size of the window that a hint opens around its buttons. A row takes a smaller x
// factor, as the same factor adds more to a wider shape: a button 1 unit wide gains 0.4 at 1.4,
// while a row 3 units wide would gain 1.2, and gains 0.45 at 1.15.
constexpr Vec3 kAroundOneButton{1.4f, 1.4f, 1.4f};
constexpr Vec3 kAroundAllAbilities{1.15f, 1.4f, 1.4f};
constexpr Vec3 kEffectsAreaOffset{0.6f, 0, 0};
constexpr Vec3 kEffectsAreaSize{1.7f, 1.3f, 0};
// What the action bar's hints leave in play beside what they explain.
const std::vector<std::string> kBarButtons = {"Ability*Button", "Info*Button", "CookieBoxButton", "CookieBoxInfoButton",
                                              "SkipTurnButton"};

// Takes the message by value, so that it can fill in the way out that these notices share: an OK
// button that closes the dialog. Callers set the icon and the texts; an onCancel or
// cancelButtonText of theirs would be overwritten.
void ShowNotice(DialogsManager::Message message) {
  message.onCancel = &CloseDialog;
  message.cancelButtonText = Translate("OK");
  DialogsManager::instance().ShowDialog(message);
}

std::shared_ptr<Ability> FindAbility(int id) { return AllPersistentInfo::instance().allAbilities.Find(id); }

// Null stands for no ability and gets the icon named "none", so a caller need not check before it
// asks for an icon.
std::shared_ptr<Sprite> IconOf(const std::shared_ptr<Ability>& ability) {
  return VisualItemsLoader::LoadAbilityIcon(ability ? ability->icon : "none");
}

}  // namespace

// The slot is 0 to 2, from InfoButton1Click to InfoButton3Click, and is not checked here. An empty
// slot must branch off, since ShowDetailedAbilityInfoDialog shows nothing for null and the tap
// would go unanswered.
void UserActionSelectActions::InfoButtonClick(int slot) {
  if (abilities_[slot]) {
    ShowDetailedAbilityInfoDialog(abilities_[slot]);
  } else {
    ShowEmptyAbilityInfoDialog();
  }
}

void UserActionSelectActions::CookieBoxInfoClick() {
  ShowNotice({.headerIcon = VisualItemsLoader::LoadIcon("about"),
              .headerText = Translate("COOKIE_BOX"),
              .contentRightText = Translate("COOKIE_BOX_INFO")});
}

// An id without an ability still gets its dialog, with the icon for none, since the text needs
// only cooldownLeft: with 2 turns left, 2 is the argument of the translated text.
void UserActionSelectActions::ShowCooldownInfoDialog(int abilityId, int cooldownLeft) {
  ShowNotice({.headerIcon = IconOf(FindAbility(abilityId)),
              .headerText = Translate("DIALOG_FIGH_COOLDOWN_SUBJECT"),
              .subheaderText = Translate("DIALOG_FIGH_COOLDOWN_TEXT", cooldownLeft)});
}

void UserActionSelectActions::ShowAbilityInfoDialog(int abilityId) {
  const std::shared_ptr<Ability> ability = FindAbility(abilityId);
  if (!ability) return ShowEmptyAbilityInfoDialog();
  ShowNotice({.headerIcon = IconOf(ability),
              .headerText = ability->name(),
              .contentLeftText = Translate("DIALOG_ABILITY_INFO"),
              .contentRightText = ability->description()});
}

void UserActionSelectActions::ShowDetailedAbilityInfoDialog(const std::shared_ptr<Ability>& ability) {
  if (!ability) return;
  // The dialog for swapping abilities serves here to show a single one, with nullptr in the place
  // after it.
  DialogsManager::instance().ShowDialogAbilitySwap(&CloseDialog, {}, Translate("DIALOG_ABILITY_INFO_CAPTION"), ability,
                                                   nullptr, Translate("OK"), "");
}

void UserActionSelectActions::ShowEmptyAbilityInfoDialog() {
  ShowNotice({.headerIcon = IconOf(nullptr),
              .headerText = Translate("EMPTY_ABILITY_CAPTION"),
              .contentLeftText = Translate("DIALOG_ABILITY_INFO"),
              .contentRightText = Translate("ABILITY_DESCRIPTION_EMPTY")});
}

// Called with false before a hint at the tiles and with true by that hint's callback, so what one
// hides only the tap brings back. A slot without an info button is skipped.
void UserActionSelectActions::ShowInfoButtons(bool shown) {
  for (const Ref<SceneObject>& info : infoButtons) {
    if (info) info->SetActive(shown);
  }
}

// Shows at most one hint per call, for the first step due in the order Ability, AllAbilities1,
// AllAbilities2. The list must not be empty while Ability is due, as front() is taken from it.
void UserActionSelectActions::ShowAbilityTutorial(const std::vector<Ref<TouchableSceneObject>>& readyButtons) {
  TutorialManager& tutorial = TutorialManager::instance();
  // The tiles' "i" would lie in the hint's window, where a tap on it would not be the tap on the tile that the hint
  // asks for.
  const auto showingInfoAfter = [bar = Ref(*this)](Delegate<void(SceneObject*)> completing) {
    // Runs at the tap, after this method has returned, so it holds its own copies of bar and
    // completing and tests bar before use. The step completes even if bar is empty by then.
    return Delegate<void(SceneObject*)>([bar, completing](SceneObject* tapped) {
      if (bar) bar->ShowInfoButtons(true);
      completing(tapped);
    });
  };
  // Capturing by reference is enough here, because this lambda runs only before the method
  // returns.
  const auto pointAtAll = [&](Fight1 step, std::string_view stepName, std::string_view textId) {
    ShowInfoButtons(false);
    tutorial.ShowTutorialForButtons(readyButtons, {.windowBoundScale = kAroundAllAbilities,
                                                   .pointerAxis = PointerAxis::Up,
                                                   .pointerOffset = 1,
                                                   .infoText = Translate(textId),
                                                   .textOffset = 3.75f,
                                                   .neighbours = kBarButtons,
                                                   .callbackAfterClick = showingInfoAfter(Completing(step, stepName)),
                                                   .waitForNoDialogs = true});
  };
  if (IsDue(Fight1::Ability)) {
    ShowInfoButtons(false);
    tutorial.ShowTutorialForButtons({readyButtons.front()},
                                    {.windowBoundScale = kAroundOneButton,
                                     .pointerAxis = PointerAxis::Up,
                                     .pointerOffset = 0.4f,
                                     .infoText = Translate("TUTORIAL_FIGHT1_ABILITY"),
                                     .textOffset = 3.15f,
                                     .neighbours = kBarButtons,
                                     .callbackAfterClick = showingInfoAfter(Completing(Fight1::Ability)),
                                     .waitForNoDialogs = true});
  } else if (IsDue(Fight1::AllAbilities1)) {
    pointAtAll(Fight1::AllAbilities1, "AllAbilities1", "TUTORIAL_FIGHT1_ALLABILITIES1");
  } else if (IsDue(Fight1::AllAbilities2)) {
    pointAtAll(Fight1::AllAbilities2, "AllAbilities2", "TUTORIAL_FIGHT1_ALLABILITIES2");
  }
}

void UserActionSelectActions::ShowCookieTutorials() {
  TutorialManager& tutorial = TutorialManager::instance();
  // The two hints are separate checks, not a choice as in ShowAbilityTutorial, so one call may ask
  // for both.
  if (IsDue(Fight2::OpenCookieBox)) {
    tutorial.ShowTutorialForButtons({cookieBoxButton}, {.windowBoundScale = kAroundOneButton,
                                                        .pointerAxis = PointerAxis::UpLeft,
                                                        .pointerOffset = 0.45f,
                                                        .infoText = Translate("TUTORIAL_FIGHT2_OPEN_COOKIE_BOX"),
                                                        .textOffset = 4.5f,
                                                        .neighbours = kBarButtons,
                                                        .callbackAfterClick = Completing(Fight2::OpenCookieBox),
                                                        .waitForNoDialogs = true});
  }
  // Dereferenced before either condition of the second hint is tested, so the HUD and its
  // player1_ActiveEffects must exist at every call.
  ActiveEffectsController& effects = *FightScreenToSceneObjectLinker::instance()->hud().player1_ActiveEffects;
  // With no effects on show the area would frame nothing, so the hint is left to a later call.
  if (IsOpen(Fight2::OvertimeEffects) && effects.showsAnything()) {
    // The card keeps off the player's own monster, whose face lies right under its effects, and off the bars.
    std::vector<Ref<SceneObject>> fighters;
    if (player_ && player_->monsterVisual) fighters.emplace_back(player_->monsterVisual);
    // A copy, since the other hints share kBarButtons: its 5 entries become 8 here.
    std::vector<std::string> neighbours = kBarButtons;
    neighbours.insert(neighbours.end(), {"Player1/HealthBar", "Player1/NameLine", "PauseButton"});
    tutorial.ShowTutorialForArea(&effects.object(), kEffectsAreaOffset, kEffectsAreaSize,
                                 {.pointerAxis = PointerAxis::DownRight,
                                  .pointerOffset = 0.5f,
                                  .infoText = Translate("TUTORIAL_FIGHT2_OVERTIME_EFFECTS"),
                                  .textOffset = 4,
                                  .neighbours = std::move(neighbours),
                                  .neighbourObjects = std::move(fighters),
                                  .callbackAfterClick = Completing(Fight2::OvertimeEffects, "OvertimeEffects"),
                                  .waitForNoDialogs = true});
  }
}

void UserActionSelectActions::ShowPowerBarTutorial() {
  // powerBar and secondClickCatcher are dereferenced below, so both must be set by the time this
  // step is due; otherwise the method touches neither.
  if (!IsDue(Fight1::PowerBar)) return;
  TutorialManager::instance().ShowTutorialForPowerBar(
      *powerBar, *secondClickCatcher, Translate("TUTORIAL_FIGHT1_POWER_BAR"), Completing(Fight1::PowerBar));
}

}  // namespace fk
