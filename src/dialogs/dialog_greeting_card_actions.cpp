// The card. The calendar is in holiday_calendar.cpp.
#include "dialogs/dialog_greeting_card_actions.h"

#include <fmt/format.h>

#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/url.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "social/facebook_manager.h"
#include "state/all_persistent_info.h"
#include "ui/audio_player.h"
#include "ui/camera_2d_positioner.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

// The sound of the menu's player that gives way to the holiday's music and is started again
// afterwards.
constexpr char kMenuMusic[] = "MenuMusic";

// The holiday's name is part of the event, so each holiday is counted apart. None would throw in
// holidayParameters.
void Report(HolidayType holiday, std::string_view what) {
  Analytics::DesignEvent(
      fmt::format("Social:Greeting:{}:{}", DialogGreetingCardActions::holidayParameters(holiday).name, what));
}

}  // namespace

void DialogGreetingCardActions::SetDialogParams(const Parameters& dialogParameters) {
  object().SetLocalX(-Camera2DPositioner::kDesignWidth / 2);
  cancelButton->Get<TouchableSceneObject>()->onClick = {this, &DialogGreetingCardActions::OnCancelClick};
  isImportant = GetParameter<bool>(dialogParameters, "isImportant");
  // Has to be set before the card is loaded and the music switched, as both look up the holiday by
  // it. It must be a real holiday.
  cardType = GetParameter<HolidayType>(dialogParameters, "cardType");
  shareFacebookButton->SetActive(GetParameter<bool>(dialogParameters, "showShareFacebookButton"));
  Instantiate(Resources::LoadTemplate(holidayParameters(cardType).cardTemplate), cardPlace).SetLocalZ(0);
  SwitchMusic(true);
  OnReposition();
}

void DialogGreetingCardActions::OnRemove() {
  ModalDialog::OnRemove();
  // None means that no card was set up, so there is no music to restore, and the lookup in
  // SwitchMusic would throw.
  if (cardType != HolidayType::None) SwitchMusic(false);
}

void DialogGreetingCardActions::SwitchMusic(bool toHoliday) const {
  const std::string& music = holidayParameters(cardType).backgroundMusic;
  const Ref<MenuScreenToSceneObjectLinker> menu = MenuScreenToSceneObjectLinker::instance();
  AudioPlayer* const player = menu ? menu->object().Get<AudioPlayer>() : nullptr;
  // Without a menu, a player on it or music for the holiday, whatever is playing goes on.
  if (music.empty() || !player) return;
  if (toHoliday) player->AddSoundIfNotPresent(music, true, 1, true);
  // One sound is stopped before the other starts, so that the two do not play together.
  player->StopSound(toHoliday ? kMenuMusic : music);
  player->PlaySound(toHoliday ? music : kMenuMusic);
}

std::string DialogGreetingCardActions::GreetingLink() const {
  return fmt::format("{}/Greetings/?holiday={}&lang={}", Singleton<Settings>().gameSite,
                     holidayParameters(cardType).name, AllPersistentInfo::instance().language);
}

void DialogGreetingCardActions::SendEmailClick() {
  // Counts the opening of the mail, not its sending, which the game does not learn of.
  Report(cardType, "Email_Init");
  const bool isChristmas = cardType == HolidayType::Christmas;
  const std::string subject =
      Translate(isChristmas ? "HOLIDAY_EMAIL_TITLE_AND_SUBJECT_Christmas" : "HOLIDAY_EMAIL_TITLE_AND_SUBJECT");
  const std::string body =
      Translate(isChristmas ? "HOLIDAY_EMAIL_CONTENT_Christmas" : "HOLIDAY_EMAIL_CONTENT", GreetingLink());
  // Subject and body are escaped apart from each other. The link in the body has its own ? and &,
  // and an unescaped & would end the body there. The address is left empty for the player to fill
  // in.
  Device::OpenUrl("mailto:?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body));
}

// The callback holds a copy of the holiday and not the dialog, so it still works when the card has
// been closed before the answer comes.
void DialogGreetingCardActions::ShareClick() {
  Report(cardType, "FB_Init");
  // Counted only once the post is up, not when the player gave up on it.
  FacebookManager::instance().PostMessageToFeed({.link = GreetingLink()}, [holiday = cardType](bool posted) {
    if (posted) Report(holiday, "FB_Shared");
  });
}

}  // namespace fk
