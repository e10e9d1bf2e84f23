/*
 * Builds the Java listeners for dialogs and audio focus. Each constructor names the Java interface
 * it stands for and registers a handler, which holds its own copy of the callback because it runs
 * long after the constructor has returned. The handlers translate Java's numbers into the game's
 * terms: button codes become an index from 0 to 2, a cancelled dialog becomes an empty optional,
 * and focus changes become an AudioFocus.
 */
#include "core/devices/native_proxies.h"

#include "platform/bridge/dialog_interface.h"

namespace fk::qrvPlugin::Native {
namespace {

std::optional<int> ButtonIndex(int which) {
  switch (which) {
    case kPositiveButton: return 0;
    // The neutral button is the middle one of the three, so it comes before the negative one.
    case kNeutralButton: return 1;
    case kNegativeButton: return 2;
    default: return std::nullopt;
  }
}

}  // namespace

MessageBoxOnClickCallback::MessageBoxOnClickCallback(Android::ButtonCallback clickCallback)
    : JavaProxy(kClickListener) {
  Implement("onClick", [clickCallback](JavaObject /*dialog*/, int which) {
    // An empty index means cancelled to the receiver, so an unknown button must not be passed on.
    if (const std::optional<int> index = ButtonIndex(which)) clickCallback(index);
  });
}

MessageBoxOnCancelCallback::MessageBoxOnCancelCallback(Android::ButtonCallback cancelCallback)
    : JavaProxy(kCancelListener) {
  Implement("onCancel", [cancelCallback](JavaObject /*dialog*/) { cancelCallback(std::nullopt); });
}

KeyboardInputOnClickCallback::KeyboardInputOnClickCallback(Android::InputCallback clickCallback,
                                                           JavaObject nativeDialogs)
    : JavaProxy(kClickListener) {
  Implement("onClick", [clickCallback, nativeDialogs](JavaObject dialog, int which) {
    // Without a callback the text is not even fetched.
    if (!clickCallback) return;
    const auto text = nativeDialogs.Call<std::string>("GetDialogText", dialog);
    // The Enter key counts as the positive button and so reports index 0.
    if (const auto index = ButtonIndex(which == kEnterKey ? kPositiveButton : which)) clickCallback(index, text);
  });
}

KeyboardInputOnCancelCallback::KeyboardInputOnCancelCallback(Android::InputCallback cancelCallback)
    : JavaProxy(kCancelListener) {
  Implement("onCancel", [cancelCallback](JavaObject /*dialog*/) { cancelCallback(std::nullopt, std::nullopt); });
}

OnAudioFocusChangeListener::OnAudioFocusChangeListener(Android::FocusCallback audioFocusChangeCallback)
    : JavaProxy(kAudioFocusListener) {
  Implement("onAudioFocusChange", [audioFocusChangeCallback](int focusChange) {
    // The enum carries the system's own numbers, so a cast is enough: -1 becomes Loss.
    audioFocusChangeCallback(Android::AudioFocus{focusChange});
  });
  // Java sends toString to a proxy as well, and Android's AudioManager uses a listener's text in
  // the id it keeps for it.
  Implement("toString", [] { return std::string("The game's audio focus listener"); });
}

}  // namespace fk::qrvPlugin::Native
