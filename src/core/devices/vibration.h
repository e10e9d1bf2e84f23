// Haptic feedback. On a phone without it nothing happens.
#pragma once

#include "core/devices/selection.h"

namespace fk::qrvPlugin::Vibration {

enum class ImpactStrength { Light, Medium, Hard };
enum class NotificationType { Success, Warning, Error };

struct iOS {
  // The phone is asked only once.
  static bool IsSupported();
  static void Notification(NotificationType feedback);
  static void Impact(ImpactStrength strength);

  static void Peek() {}
  static void Pop() {}
  static void Nope() {}
};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::Vibration
