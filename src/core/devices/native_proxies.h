// The listeners that the game hands to the dialogs plug-in. Each calls its callback on the plug-in's thread, and a
// click on no known button calls nothing.
#pragma once

#include "core/devices/native_android.h"
#include "platform/bridge/java_type.h"

namespace fk::qrvPlugin::Native {

struct MessageBoxOnClickCallback : JavaProxy {
  explicit MessageBoxOnClickCallback(Android::ButtonCallback clickCallback);
};

struct MessageBoxOnCancelCallback : JavaProxy {
  explicit MessageBoxOnCancelCallback(Android::ButtonCallback cancelCallback);
};

// Asks the plug-in's object for the text that was entered.
struct KeyboardInputOnClickCallback : JavaProxy {
  KeyboardInputOnClickCallback(Android::InputCallback clickCallback, JavaObject nativeDialogs);
};

struct KeyboardInputOnCancelCallback : JavaProxy {
  explicit KeyboardInputOnCancelCallback(Android::InputCallback cancelCallback);
};

struct OnAudioFocusChangeListener : JavaProxy {
  explicit OnAudioFocusChangeListener(Android::FocusCallback audioFocusChangeCallback);
};

}  // namespace fk::qrvPlugin::Native
