/*
 * Sends dialogs, the screen-on setting, the music check and audio focus to a Java object made for
 * the current activity. Results of dialogs come back through proxies that wrap the caller's
 * callback. For audio focus two lists are kept: one pairs a callback with the Java listener needed
 * to give the focus up, the other records the streams it was granted for. Both are filled on a
 * granted request and cleared for that callback by AbandonAudioFocus().
 */
#include "core/devices/native_android.h"

#include <algorithm>
#include <mutex>

#include "core/devices/native_proxies.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "platform/bridge/dialog_interface.h"
#include "platform/device.h"

namespace fk::qrvPlugin::Native {

Android::Android() {
  // On another platform the three Java objects stay as default construction left them.
  if (Device::kPlatform != PlatformKind::Android) return;
  activity_ = CurrentActivity();
  playerViewJava_ = activity_.Get<JavaObject>("playerView");
  nativeDialogs_ = JavaClass(kNativeDialogsClass).New(activity_);
}

Android& Android::instance() {
  static std::mutex syncRoot;
  // Serialises the lookup, and with it the making of the object, between threads; calls on the
  // returned object are not covered by the lock.
  const std::lock_guard lock(syncRoot);
  return Singleton<Android>();
}

std::string Android::GetPackageName() const { return activity_.Call<std::string>("getPackageName"); }

void Android::ShowMessageBoxAndroid(const std::string& messageText, const std::string& title,
                                    const std::vector<std::string>& buttons, const ButtonCallback& finishCallback) {
  nativeDialogs_.Call("ShowMessageBox", title, messageText, buttons, MessageBoxOnClickCallback(finishCallback),
                      MessageBoxOnCancelCallback(finishCallback), messageBoxTheme);
}

void Android::ShowKeyboardInputAndroid(const std::string& messageText, const std::string& title,
                                       const std::string& defaultText, bool usePasswordMod,
                                       const std::vector<std::string>& buttons, const InputCallback& finishCallback,
                                       bool /*usePasswordMode*/) {
  // The click listener also gets the dialogs object, because the entered text has to be fetched
  // from it at the time of the click.
  nativeDialogs_.Call("ShowKeyboardInput", title, messageText, defaultText, usePasswordMod, buttons,
                      KeyboardInputOnClickCallback(finishCallback, nativeDialogs_),
                      KeyboardInputOnCancelCallback(finishCallback), messageBoxTheme);
}

void Android::setKeepScreenOn(bool setOn) { nativeDialogs_.Call("setKeepScreenOn", setOn); }
bool Android::getKeepScreenOn() const { return nativeDialogs_.Call<bool>("getKeepScreenOn"); }

std::optional<bool> Android::IsMusicActive(bool forceCheck) {
  // Keeps the pause and resume below to one round per game time. The start value of -1 lets a
  // first call at time 0 through.
  if (Time::game() == prevTime_ && !forceCheck) return std::nullopt;
  prevTime_ = Time::game();
  // The game's own sound would count as music too.
  playerViewJava_.Call("pause");
  const bool active = nativeDialogs_.Call<bool>("isMusicActive");
  playerViewJava_.Call("resume");
  return active;
}

Android::AudioFocusRequest Android::RequestAudioFocus(const FocusCallback& callback, AudioStream streamType,
                                                      AudioFocus durationHint) {
  const OnAudioFocusChangeListener listener(callback);
  const auto result = AudioFocusRequest{nativeDialogs_.Call<int>(
      "requestAudioFocus", listener, static_cast<int>(streamType), static_cast<int>(durationHint))};
  // A request that was not granted leaves no trace in either list.
  if (result != AudioFocusRequest::Granted) return result;

  // A callback granted Music and then Alarm gets one entry here and two among the streams.
  if (std::ranges::count(audioFocusCallbacks_, callback, &FocusListener::first) == 0) {
    audioFocusCallbacks_.emplace_back(callback, listener);
  }
  if (!IsRegisteredAudioFocus(callback, streamType)) audioFocusStreamsRegistered_.emplace_back(callback, streamType);
  return result;
}

Android::AudioFocusRequest Android::AbandonAudioFocus(const FocusCallback& callback) {
  const auto found = std::ranges::find(audioFocusCallbacks_, callback, &FocusListener::first);
  if (found == audioFocusCallbacks_.end()) return AudioFocusRequest::Failed;
  // Copied out before the erase, which destroys the entry and invalidates `found`.
  const JavaObject listener = found->second;
  audioFocusCallbacks_.erase(found);
  // The records go before Java is asked, so a second call for the same callback returns Failed
  // without reaching it.
  std::erase_if(audioFocusStreamsRegistered_, [&](const FocusStream& stream) { return stream.first == callback; });
  return AudioFocusRequest{nativeDialogs_.Call<int>("abandonAudioFocus", listener)};
}

bool Android::IsRegisteredAudioFocus(const FocusCallback& callback, AudioStream streamType) const {
  return std::ranges::count(audioFocusStreamsRegistered_, FocusStream(callback, streamType)) > 0;
}

}  // namespace fk::qrvPlugin::Native
