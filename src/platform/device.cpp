/*
 * Answers the game's questions about its device from the settings and the simulated phone, and
 * carries out device actions mainly by recording them there. Vibrations are counted, while haptic
 * patterns and opened addresses are kept in lists. OpenUrl alone goes further, to the desktop or
 * to a notice.
 */
#include "platform/device.h"

#include <fmt/format.h>

#include "engine/desktop.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "platform/sheets/sheet.h"
#include "platform/simulated_phone.h"

namespace fk {

const std::string& Device::applicationIdentifier() { return Singleton<Settings>().applicationIdentifier; }
const std::string& Device::applicationVersion() { return Singleton<Settings>().applicationVersion; }

SystemLanguage Device::systemLanguage() { return SimulatedPhone::instance().language; }

std::string Device::name() { return "Simulated phone"; }
std::string Device::model() { return "Fendrake simulated phone"; }

std::string Device::operatingSystem() {
  return fmt::format("Simulated Android, API level {}", SimulatedPhone::instance().apiLevel);
}

std::string Device::localAddress() { return "127.0.0.1"; }

std::vector<std::string> Device::cameraNames() {
  std::vector<std::string> names;
  // Names count from 0, so two cameras give "Camera 0" and "Camera 1", and none gives an empty
  // list.
  for (int i = 0; i < SimulatedPhone::instance().cameraCount; ++i) names.push_back(fmt::format("Camera {}", i));
  return names;
}

// The address is recorded first, whichever way it is then shown. The notice holds its own copy of
// it, because the desktop's callback may outlive the caller's string.
void Device::OpenUrl(const std::string& address) {
  SimulatedPhone& phone = SimulatedPhone::instance();
  phone.record.openedAddresses.push_back(address);
  // Also when the desktop has no opener, or its opener fails: a link must never look dead.
  const auto notice = [address] { Sheets::ShowNotice("A phone would now open " + address); };
  if (!phone.onDesktop) return notice();
  Desktop::OpenAddress(address, Singleton<Settings>().addressOpener, [notice](bool opened) {
    if (!opened) notice();
  });
}

void Device::Vibrate() { ++SimulatedPhone::instance().record.vibrations; }

bool Haptics::isSupported() { return SimulatedPhone::instance().hasHaptics; }

void Haptics::Play(std::string pattern) {
  SimulatedPhone::instance().record.hapticPatterns.push_back(std::move(pattern));
}

}  // namespace fk
