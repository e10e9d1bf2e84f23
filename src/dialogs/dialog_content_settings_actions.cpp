/*
 * Shows the stored settings as sliders and ticks, and writes changes back to the managers and the
 * persistent store. SetContentParams picks the optional rows for this device, and the height
 * follows from how many there are. UpdateTicks reads the state anew from its sources, so it can
 * run whenever something outside the panel may have altered it: on return to the game, on a camera
 * reposition in desktop mode, or after the choice about usage sharing.
 */
#include "dialogs/dialog_content_settings_actions.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/devices/location_settings.h"
#include "core/devices/permissions.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/singleton.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/location_service.h"
#include "platform/settings.h"
#include "social/manage_account_info_screen_actions.h"
#include "social/system_notification_manager.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/camera_2d_positioner.h"
#include "ui/horizontal_slider_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Permissions = qrvPlugin::Permissions::CrossPlatform;

constexpr auto kLocation = Permissions::Permissions::ACCESS_FINE_LOCATION;
constexpr float kFixedRowsHeight = 1.67f;
constexpr float kLineHeight = 0.9f;

// This is the app's permission alone. Whether the location service is switched on is a separate
// question, which UpdateTicks asks as well.
bool MayUseLocation() { return Permissions::IsPermissionGranted(kLocation) == Permissions::PermissionStatus::GRANTED; }

const SupportedLanguage& CurrentLanguage() {
  const auto& languages = TranslationLoader::supportedLanguages;
  const auto found =
      std::ranges::find(languages, std::string_view(AllPersistentInfo::instance().language), &SupportedLanguage::code);
  // A stored code that is not in the table falls back to its first language, so the button has a
  // name and a flag to show. The table must not be empty.
  return found == languages.end() ? languages.front() : *found;
}

// The refusal is the last event that is sent, and the consent the first.
void SetUsageSharing(bool allowed) {
  // The flag is stored first; UpdateTicks later draws the tick from it.
  AllPersistentInfo::instance().analyticsEnabled = allowed;
  const Settings& settings = Singleton<Settings>();
  if (allowed) Analytics::Initialize(settings.analyticsGameKey, settings.analyticsSecretKey);
  Analytics::DesignEvent(allowed ? "Clicks:Permission:Analytics:Allow" : "Clicks:Permission:Analytics:Deny");
  if (!allowed) Analytics::Stop();
}

}  // namespace

void DialogContentSettingsActions::SetContentParams(const Parameters& contentParameters) {
  hideDialog_ = GetParameter<Action>(contentParameters, "hideDialog");
  musicSlider->SetSliderValue(AudioManager::instance().musicVolume());
  soundFXSlider->SetSliderValue(AudioManager::instance().soundVolume());
  const SupportedLanguage& language = CurrentLanguage();
  // The flag is an inline image in the label, looked up by language code: the code "en" gives an
  // image named Flags/en, followed by the display name.
  languageSelectButton->topTextLayer->SetText(
      fmt::format("<img>Flags/{}</img> {}", language.code, language.displayName));

  // Emptied first, so that a second call does not list the rows twice and double the height.
  activePanels_.clear();
  // The order of these additions decides the places. A row that is left out gives its place to the
  // next one: without AR and desktop mode, notifications take the first position and usage sharing
  // the second.
  if (AllPersistentInfo::supportsAR) activePanels_.push_back(locationServicesContent);
  if (SystemNotificationManager::IsNotificationsSupported()) activePanels_.push_back(generalNotificationsContent);
  if (AllPersistentInfo::isWin10DesktopMode) {
    activePanels_.push_back(fullScreenContent);
    // Repositioning the camera refreshes the full-screen tick. OnRemove has to take this same
    // object and method off again, or the handler would outlive the panel.
    Camera2DPositioner::AddOnReposition({this, &DialogContentSettingsActions::UpdateTicks});
  }
  activePanels_.push_back(usageSharingContent);
  for (size_t i = 0; i < activePanels_.size(); ++i) {
    // There must be a position for each active row, as at() throws when the list is too short.
    activePanels_[i]->SetLocalPosition({optionalPositions.at(i), 0});
    activePanels_[i]->SetActive(true);
  }
  UpdateTicks();
}

float DialogContentSettingsActions::GetContentHeight(float maxContentWidth) {
  CenterIn(maxContentWidth);
  // Rounds up, so that an odd last row has a line of its own: 3 rows need 2 lines, and the height
  // is 2 * 0.9 + 1.67 = 3.47.
  const size_t lines = (activePanels_.size() + 1) / 2;
  return static_cast<float>(lines) * kLineHeight + kFixedRowsHeight;
}

// The player may come back from the phone's own settings.
void DialogContentSettingsActions::OnFirstFrame() {
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, [this](bool activated) {
    if (activated) UpdateTicks();
  });
}

void DialogContentSettingsActions::OnRemove() {
  Camera2DPositioner::RemoveOnReposition({this, &DialogContentSettingsActions::UpdateTicks});
}

// The conditions match the features of the device, so buttons for features it lacks are left
// alone.
void DialogContentSettingsActions::UpdateTicks() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const bool notifies = SystemNotificationManager::IsNotificationsSupported();
  if (AllPersistentInfo::supportsAR) {
    // Ticked only when the app has the permission and the player has the service switched on;
    // either one missing clears it.
    SetTick(*locationServicesButton, MayUseLocation() && LocationService::instance().isEnabledByUser());
    if (notifies) SetTick(*locationNotificationsButton, store.locationNotifications);
  }
  if (notifies) SetTick(*generalNotificationsButton, store.generalNotifications);
  if (AllPersistentInfo::isWin10DesktopMode) SetTick(*fullScreenButton, Device::fullScreen());
  SetTick(*usageSharingButton, store.analyticsEnabled);
}

void DialogContentSettingsActions::SetTick(GUIButton2D_SecondLayer& button, bool on) {
  // The sprite on show is set along with the two button states, so the tick changes at once and
  // not at the next press. Null sprites clear the tick while its layer stays as it is.
  button.secondLayer->sprite = button.secondLayerUpSprite = on ? tick_up : nullptr;
  button.secondLayerDownSprite = on ? tick_down : nullptr;
}

void DialogContentSettingsActions::MusicSliderChange(float newValue) {
  AudioManager::instance().SetMusicVolume(newValue);
}
void DialogContentSettingsActions::SoundFXSliderChange(float newValue) {
  AudioManager::instance().SetSoundVolume(newValue);
}

void DialogContentSettingsActions::ChangeLanguageClick() {
  // The frames are then one over the other, and no edge of the settings shows around the languages.
  DialogsManager::instance().ShowDialogLanguageSelect({this, &DialogContentSettingsActions::OnChangeLanguage},
                                                      GetContentWidth());
}

void DialogContentSettingsActions::OnChangeLanguage(const std::string& languageCode) {
  std::string& language = AllPersistentInfo::instance().language;
  // Choosing the present language again stops here, without closing the dialog or reloading. Past
  // this line the assignment goes through the reference straight into the store, before the reload
  // begins.
  if (languageCode == language) return;
  language = languageCode;
  ReloadDataClick();
}

void DialogContentSettingsActions::ReloadDataClick() {
  hideDialog_();
  // The routine is started on the manager and not on this panel, which has just been told to
  // close. No member of the panel is used after hideDialog_.
  ManagerComponent::instance().StartRoutine(ManageAccountInfoScreenActions::ReloadAllData());
}

// A granted permission leads to the location settings, otherwise the player is asked for it. The
// tick is not changed here; it is refreshed when the game regains focus.
void DialogContentSettingsActions::ChangeLocationServicesClick() {
  if (MayUseLocation()) return qrvPlugin::LocationSettings::CrossPlatform::ShowSettings();
  Permissions::RequestPermission(kLocation);
}

void DialogContentSettingsActions::GeneralNotificationsClick() {
  bool& on = AllPersistentInfo::instance().generalNotifications;
  // The assignment flips the stored flag through the reference, and its result is the new state of
  // the tick.
  SetTick(*generalNotificationsButton, on = !on);
}

void DialogContentSettingsActions::LocationNotificationsClick() {
  bool& on = AllPersistentInfo::instance().locationNotifications;
  SetTick(*locationNotificationsButton, on = !on);
}

void DialogContentSettingsActions::ChangeFullScreenClick() {
  // The wish is both stored and passed to the device. The tick then follows what the device
  // reports, not what was asked for.
  Device::SetFullScreen(AllPersistentInfo::instance().lastTimeInFullScreen = !Device::fullScreen());
  SetTick(*fullScreenButton, Device::fullScreen());
}

// A tap does not flip the setting. It opens a dialog where cancelling stands for disabling and the
// action for enabling, and the tick changes after one of them has run.
void DialogContentSettingsActions::ChangeUsageSharingClick() {
  Analytics::DesignEvent("Clicks:Permission:Analytics:Init");
  // Not bound to the panel, so that the buttons work whatever has become of it.
  const auto choose = [panel = Ref(this)](bool allowed) -> DialogAction {
    return [=] {
      SetUsageSharing(allowed);
      if (panel) panel->UpdateTicks();
      return true;
    };
  };
  DialogsManager::instance().ShowDialog({
      .onCancel = choose(false),
      .onAction = choose(true),
      .headerIcon = VisualItemsLoader::LoadIcon("about"),
      .headerText = Translate("USAGE_SHARING"),
      .contentRightText = Translate("USAGE_SHARING_INFO_TEXT"),
      .cancelButtonText = Translate("DISABLE"),
      .actionButtonText = Translate("ENABLE"),
      .minContentWidth = 9.5f,
      .backButtonAndBackgroundAction = DialogsManager::BackButtonAndBackgroundAction::closeDialog,
  });
}

}  // namespace fk
