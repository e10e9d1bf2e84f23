#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/dialog.h"
#include "dialogs/holiday_type.h"
#include "engine/date_time.h"
#include "engine/url.h"

namespace fk {

// A holiday's card, to be sent by e-mail or shared; and the calendar of the holidays, which goes by UTC.
//
// Parameters: "cardType", "showShareFacebookButton", "isImportant".
class DialogGreetingCardActions : public ModalDialog {
 public:
  using HolidayType = fk::HolidayType;

  struct HolidayParameters {
    std::string name;
    // Resource paths. Only the music may be empty.
    std::string backgroundMusic;
    std::string cardTemplate;
    std::string buttonTemplate;
    std::string screenOverlayTemplate;
    // The first and the last day of the season, which may run over the new year.
    std::uint8_t dateFromMonth = 0;
    std::uint8_t dateFromDay = 0;
    std::uint8_t dateToMonth = 0;
    std::uint8_t dateToDay = 0;
  };

  // Throws for None.
  static const HolidayParameters& holidayParameters(HolidayType holiday);
  // Unless forced, the last answer again.
  static HolidayType CurrentHoliday(bool forceUpdate);
  // Easter Sunday of this year.
  static DateTime EasterDateCalculation();

  // Each has a touchable.
  Ref<SceneObject> cancelButton;
  Ref<SceneObject> shareEmailButton;
  Ref<SceneObject> shareFacebookButton;
  Ref<SceneObject> cardPlace;
  HolidayType cardType = HolidayType::None;

  void SetDialogParams(const Parameters& dialogParameters) override;

  void OnCancelClick() { CloseIf(onCancel); }
  void SendEmailClick();
  void ShareClick();
  static std::string MyEscapeURL(std::string_view url) { return EscapeURL(url); }

  void OnRemove() override;

 private:
  std::string GreetingLink() const;
  void SwitchMusic(bool toHoliday) const;
};

}  // namespace fk
