#include "core/devices/vibration.h"

#include "engine/singleton.h"
#include "platform/device.h"

namespace fk::qrvPlugin::Vibration {
namespace {

constexpr const char* kNotificationPatterns[] = {"success", "warning", "error"};
constexpr const char* kImpactPatterns[] = {"light", "medium", "hard"};

struct Support {
  bool supported = Haptics::isSupported();
};

}  // namespace

bool iOS::IsSupported() { return Singleton<Support>().supported; }

void iOS::Notification(NotificationType feedback) {
  if (IsSupported()) Haptics::Play(kNotificationPatterns[static_cast<int>(feedback)]);
}

void iOS::Impact(ImpactStrength strength) {
  if (IsSupported()) Haptics::Play(kImpactPatterns[static_cast<int>(strength)]);
}

}  // namespace fk::qrvPlugin::Vibration
