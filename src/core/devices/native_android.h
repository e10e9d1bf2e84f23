#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/delegate.h"
#include "platform/bridge/java_object.h"

namespace fk::qrvPlugin::Native {

// The game's end of the dialogs plug-in, which also keeps the screen on and deals in audio focus. Every callback is
// called on the plug-in's thread, and must hand its work to the main thread.
class Android final {
 public:
  // The numbers are the system's.
  enum class AudioFocusRequest { Failed, Granted };
  enum class AudioFocus {
    Loss = -1,
    LossTransient = -2,
    LossTransientCanDuck = -3,
    Gain = 1,
    GainTransient = 2,
    GainTransientMayDuck = 3,
    GainTransientExclusive = 4,
  };
  enum class AudioStream { VoiceCall, System, Ring, Music, Alarm, Notification, DTMF = 8 };

  // With the index of the button, and none when the dialog was cancelled.
  using ButtonCallback = Delegate<void(std::optional<int>)>;
  using InputCallback = Delegate<void(std::optional<int>, const std::optional<std::string>&)>;
  using FocusCallback = Delegate<void(AudioFocus)>;

  Android();
  static Android& instance();

  std::string GetPackageName() const;

  // A Popups::MessageBoxTheme.
  int messageBoxTheme = 4;
  void ShowMessageBoxAndroid(const std::string& messageText, const std::string& title,
                             const std::vector<std::string>& buttons, const ButtonCallback& finishCallback);
  // Of the two password flags only the first counts.
  void ShowKeyboardInputAndroid(const std::string& messageText, const std::string& title,
                                const std::string& defaultText, bool usePasswordMod,
                                const std::vector<std::string>& buttons, const InputCallback& finishCallback,
                                bool usePasswordMode);

  void setKeepScreenOn(bool setOn);
  bool getKeepScreenOn() const;

  // Whether another application plays music. None when that was asked before at this game time, unless forced.
  std::optional<bool> IsMusicActive(bool forceCheck);
  AudioFocusRequest RequestAudioFocus(const FocusCallback& audioFocusChangeCallback, AudioStream streamType,
                                      AudioFocus durationHint);
  // Fails for a callback that does not hold the focus.
  AudioFocusRequest AbandonAudioFocus(const FocusCallback& audioFocusChangeCallback);
  bool IsRegisteredAudioFocus(const FocusCallback& audioFocusChangeCallback, AudioStream streamType) const;

 private:
  using FocusListener = std::pair<FocusCallback, JavaObject>;
  using FocusStream = std::pair<FocusCallback, AudioStream>;

  JavaObject activity_;
  JavaObject playerViewJava_;
  JavaObject nativeDialogs_;
  // Each callback with the proxy of its first granted request.
  std::vector<FocusListener> audioFocusCallbacks_;
  std::vector<FocusStream> audioFocusStreamsRegistered_;
  float prevTime_ = -1;
};

}  // namespace fk::qrvPlugin::Native
