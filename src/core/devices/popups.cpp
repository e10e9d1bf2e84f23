#include "core/devices/popups.h"

#include "core/devices/native_android.h"
#include "core/manager_component.h"
#include "engine/singleton.h"
#include "platform/device.h"

namespace fk::qrvPlugin {
namespace {

struct Captions {
  std::string ok = "OK";
  std::string cancel = "Cancel";
};

}  // namespace

std::string& Popups::buttonOkText() { return Singleton<Captions>().ok; }
std::string& Popups::buttonCancelText() { return Singleton<Captions>().cancel; }

Popups::MessageBoxTheme Popups::messageBoxTheme() {
  return MessageBoxTheme{Native::Android::instance().messageBoxTheme};
}

void Popups::SetMessageBoxTheme(MessageBoxTheme theme) {
  Native::Android::instance().messageBoxTheme = static_cast<int>(theme);
}

void Popups::ShowMessageBox(const std::string& messageText, ResultCallback finishCallback) {
  ShowMessageBox(messageText, "", MessageBoxButton::OK, std::move(finishCallback));
}

void Popups::ShowMessageBox(const std::string& messageText, const std::string& title, MessageBoxButton button,
                            ResultCallback finishCallback) {
  std::vector<std::string> buttons{buttonOkText()};
  if (button == MessageBoxButton::OKCancel) buttons.push_back(buttonCancelText());

  Native::Android::ButtonCallback onAnswer;
  if (finishCallback) {
    ManagerComponent::instance().Init();
    onAnswer = [finishCallback](std::optional<int> index) {
      ManagerComponent::StaticQueueEvent(
          [=] { finishCallback(index == 0 ? MessageBoxResult::OK : MessageBoxResult::Cancel); });
    };
  }
  Native::Android::instance().ShowMessageBoxAndroid(messageText, title, buttons, onAnswer);
}

void Popups::ShowMessageBox(const std::string& messageText, const std::string& title,
                            const std::vector<std::string>& buttons, Delegate<void(std::optional<int>)> finishCallback,
                            int /*focusButton*/, MessageBoxIcon /*icon*/) {
  Native::Android::instance().ShowMessageBoxAndroid(messageText, title, buttons, finishCallback);
}

void Popups::ShowKeyboardInput(const std::string& messageText, const std::string& title, const std::string& defaultText,
                               TextCallback finishCallback, bool usePasswordMode) {
  ManagerComponent::instance().Init();
  const auto onAnswer = [finishCallback](std::optional<int> index, const std::optional<std::string>& text) {
    if (finishCallback) ManagerComponent::StaticQueueEvent([=] { finishCallback(index == 0 ? text : std::nullopt); });
  };
  Native::Android::instance().ShowKeyboardInputAndroid(messageText, title, defaultText, usePasswordMode,
                                                       {buttonOkText(), buttonCancelText()}, onAnswer, usePasswordMode);
}

void Popups::ShowMarketplace() { Device::OpenUrl("market://details?id=" + Device::applicationIdentifier()); }

bool Popups::ShowMarketplaceReview() {
  ShowMarketplace();
  return false;
}

}  // namespace fk::qrvPlugin
