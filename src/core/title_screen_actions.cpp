/*
 * Runs the title screen: shows and hides its root, keeps a holiday button in step with the
 * calendar, and turns the start click into the next step. Each entry compares today's holiday with
 * the one the button was made for and rebuilds the button only on a change. The first time in a
 * season this also opens the greeting card, which a key in Preferences records.
 */
#include "core/title_screen_actions.h"

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/scene_object_holder.h"
#include "dialogs/dialog_greeting_card_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// "Christmas2025". A season that runs over the new year keeps the year in which it began.
std::string SeasonKey(const DialogGreetingCardActions::HolidayParameters& holiday) {
  const DateTime now = WallClock::UtcNow();
  // With a season from month 12 to month 1, January 2026 gives 1 < 12 and 1 <= 1, hence 2025, the
  // same key as December 2025. Without this the card would open by itself again in January.
  const bool beganLastYear = holiday.dateToMonth < holiday.dateFromMonth && now.month() <= holiday.dateToMonth;
  return holiday.name + std::to_string(now.year() - (beganLastYear ? 1 : 0));
}

}  // namespace

void TitleScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  MenuScreenToSceneObjectLinker::instance()->screenTitle->SetActive(true);
  UpdateHolidayButton();
}

void TitleScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  MenuScreenToSceneObjectLinker::instance()->screenTitle->SetActive(false);
}

void TitleScreenActions::UpdateHolidayButton() {
  const HolidayType today = DialogGreetingCardActions::CurrentHoliday(true);
  if (today == buttonHolidayType_) return;
  if (holidayButton_) {
    holidayButton_->SetActive(false);
    holidayButton_->Destroy();
    holidayButton_ = nullptr;
  }
  // Stored before the return for None, so that the end of a holiday is remembered and the next one
  // counts as a change.
  buttonHolidayType_ = today;
  if (today == HolidayType::None) return;

  const auto& holiday = DialogGreetingCardActions::holidayParameters(today);
  if (const std::string season = SeasonKey(holiday); !Preferences::HasKey(season)) {
    GreetingCardClick();
    Preferences::SetInt(season, 1);
  }
  holidayButton_ = Instantiate(Resources::LoadTemplate(holiday.buttonTemplate), &object());
  // The button template must have a SceneObjectHolder on its root that points at the object with
  // the GUIButton2D.
  const Ref<GUIButton2D> button = holidayButton_->Get<SceneObjectHolder>()->referenceToSceneObject->Get<GUIButton2D>();
  button->onClick = {this, &TitleScreenActions::GreetingCardClick};
}

void TitleScreenActions::StartClick() {
  if (AllPersistentInfo::userDataStatus() != AllPersistentInfo::UserDataStatus::NotAvailable) return GoNext();
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING_DATA_FROM_SERVER"), &GoNext);
}

void TitleScreenActions::InfoClick() { DialogsManager::instance().ShowDialogAbout(); }

void TitleScreenActions::SettingsClick() { DialogsManager::instance().ShowDialogSettings(); }

// Asks for the holiday anew instead of using buttonHolidayType_, so a click after the holiday has
// ended opens nothing.
void TitleScreenActions::GreetingCardClick() {
  const HolidayType today = DialogGreetingCardActions::CurrentHoliday(false);
  if (today != HolidayType::None) DialogsManager::instance().ShowDialogGreetingCard(today);
}

// Static, so it can be handed to the loading overlay without tying that to this component. A
// player with no monster picks one first; one whose tutorialProgress has the Fight1 bit goes to
// the main screen; anyone else starts the first fight.
void TitleScreenActions::GoNext() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  TStateMessage& request = GlobalGameStateManager::instance().stateMessage;
  if (store.userOwnedMonsters_list.empty()) {
    request = TStateMessage::ShowTutorialSelectMonsterScreen;
  } else if (store.userInfo->tutorialProgress & static_cast<std::int64_t>(TutorialStates::Fight1)) {
    request = TStateMessage::ShowMainScreen;
  } else {
    TutorialManager::StartFirstFight();
  }
}

}  // namespace fk
