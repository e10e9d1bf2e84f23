#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/delegate.h"

namespace fk::qrvPlugin {

// The phone's own message boxes and text entry. Answers come on the main thread, in a later frame.
struct Popups {
  enum class MessageBoxButton { OK, OKCancel };
  enum class MessageBoxResult { None = 0, OK = 1, Cancel = 2, Yes = 6, No = 7 };
  enum class MessageBoxIcon { None, Error, Warning, Alert };
  enum class MessageBoxTheme {
    THEME_TRADITIONAL = 1,
    THEME_HOLO_DARK,
    THEME_HOLO_LIGHT,
    THEME_DEVICE_DEFAULT_DARK,
    THEME_DEVICE_DEFAULT_LIGHT,
  };

  using ResultCallback = Delegate<void(MessageBoxResult)>;
  // None when the entry was cancelled, which is not the same as an empty text.
  using TextCallback = Delegate<void(const std::optional<std::string>&)>;

  // "OK" and "Cancel" until start-up assigns their translations.
  static std::string& buttonOkText();
  static std::string& buttonCancelText();
  static MessageBoxTheme messageBoxTheme();
  static void SetMessageBoxTheme(MessageBoxTheme theme);

  // The first button gives OK; any other, and the back key, give Cancel.
  static void ShowMessageBox(const std::string& messageText, ResultCallback finishCallback = {});
  static void ShowMessageBox(const std::string& messageText, const std::string& title, MessageBoxButton button,
                             ResultCallback finishCallback);
  // Gives the index of the button, or none for the back key. This form alone answers on the phone's thread.
  static void ShowMessageBox(const std::string& messageText, const std::string& title,
                             const std::vector<std::string>& buttons, Delegate<void(std::optional<int>)> finishCallback,
                             int focusButton, MessageBoxIcon icon);

  static void ShowKeyboardInput(const std::string& messageText, const std::string& title,
                                const std::string& defaultText, TextCallback finishCallback,
                                bool usePasswordMode = false);

  // The game's page in the phone's store.
  static void ShowMarketplace();
  // The same page; false, as no review was asked for in the game itself.
  static bool ShowMarketplaceReview();
};

}  // namespace fk::qrvPlugin
