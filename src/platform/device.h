// What the game may ask of the phone without a plug-in.
#pragma once

#include <string>
#include <vector>

namespace fk {

enum class PlatformKind { Android, iOS, Windows10 };
enum class SystemLanguage { EN, ES, DE, RU, IT, FR, LT, Other };

namespace Device {

// The simulated phone is of this kind.
inline constexpr PlatformKind kPlatform = PlatformKind::Android;

const std::string& applicationIdentifier();
const std::string& applicationVersion();

SystemLanguage systemLanguage();

std::string name();
std::string model();
std::string operatingSystem();
std::string localAddress();
std::vector<std::string> cameraNames();

// Web and mail addresses go to the desktop when the game runs on one. Any other is only shown as a notice.
void OpenUrl(const std::string& address);
void Vibrate();

// Only a desktop build has a window to switch; a phone is always in full screen.
inline bool fullScreen() { return true; }
inline void SetFullScreen(bool /*fullScreen*/) {}

}  // namespace Device

// The phone has no haptic engine unless a test gives it one. Patterns are recorded by name.
namespace Haptics {

bool isSupported();
void Play(std::string pattern);

}  // namespace Haptics

}  // namespace fk
