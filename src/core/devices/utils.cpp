#include "core/devices/utils.h"

#include "core/devices/native_android.h"
#include "core/devices/popups.h"
#include "core/manager_component.h"
#include "engine/singleton.h"

namespace fk::qrvPlugin {
namespace {

using Bridge = Native::Android;

struct MusicCheck {
  std::string title = "Media Player is currently playing!";
  std::string text = "Is it OK to stop the currently playing music?";
  Event<bool> turnMusicOn;
};

void ApplyFocusChange(Bridge::AudioFocus change) {
  using enum Bridge::AudioFocus;
  if (change == Loss) Utils::Dispose();
  if (change == Loss || change == LossTransient || change == LossTransientCanDuck) Utils::turnMusicOn().Raise(false);
  if (change == Gain) Utils::turnMusicOn().Raise(true);
}

// On the plug-in's thread.
void AudioFocusChangedCallback(Bridge::AudioFocus change) {
  ManagerComponent::StaticQueueEvent([change] { ApplyFocusChange(change); });
}

bool RequestFocus() {
  return Bridge::instance().RequestAudioFocus(&AudioFocusChangedCallback, Bridge::AudioStream::Music,
                                              Bridge::AudioFocus::Gain) == Bridge::AudioFocusRequest::Granted;
}

void TryStopBackgroundMusicCallback(Popups::MessageBoxResult result) {
  Utils::turnMusicOn().Raise(result == Popups::MessageBoxResult::OK && RequestFocus());
}

}  // namespace

bool Utils::keepScreenOn() { return Bridge::instance().getKeepScreenOn(); }
void Utils::SetKeepScreenOn(bool on) { Bridge::instance().setKeepScreenOn(on); }

std::string& Utils::tryTurnMusicOnMessageBoxTitle() { return Singleton<MusicCheck>().title; }
std::string& Utils::tryTurnMusicOnMessageBoxText() { return Singleton<MusicCheck>().text; }
Event<bool>& Utils::turnMusicOn() { return Singleton<MusicCheck>().turnMusicOn; }

void Utils::TryTurnMusicOn() { TryTurnMusicOn(tryTurnMusicOnMessageBoxText(), tryTurnMusicOnMessageBoxTitle()); }

void Utils::TryTurnMusicOn(const std::string& messageBoxText, const std::string& messageBoxTitle) {
  ManagerComponent::instance().onDestroy.AddOnce(&Utils::Dispose);
  Bridge& bridge = Bridge::instance();
  const std::optional<bool> otherMusic = bridge.IsMusicActive(false);
  if (!otherMusic) return;
  if (*otherMusic) {
    Popups::ShowMessageBox(messageBoxText, messageBoxTitle, Popups::MessageBoxButton::OKCancel,
                           &TryStopBackgroundMusicCallback);
  } else {
    turnMusicOn().Raise(bridge.IsRegisteredAudioFocus(&AudioFocusChangedCallback, Bridge::AudioStream::Music) ||
                        RequestFocus());
  }
}

void Utils::Dispose() { Bridge::instance().AbandonAudioFocus(&AudioFocusChangedCallback); }

}  // namespace fk::qrvPlugin
