#pragma once

#include "core/screen_actions_base.h"
#include "dialogs/holiday_type.h"

namespace fk {

// The first screen. During a holiday it also has a button for the greeting card, which opens by itself once a season.
class TitleScreenActions : public ScreenActionsBase {
 public:
  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  // Waits behind the loading overlay if the player's data has not arrived yet.
  void StartClick();
  void InfoClick();
  void SettingsClick();
  void GreetingCardClick();

 private:
  static void GoNext();
  void UpdateHolidayButton();

  HolidayType buttonHolidayType_ = HolidayType::None;
  Ref<SceneObject> holidayButton_;
};

}  // namespace fk
