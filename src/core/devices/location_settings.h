// The phone's location switch, and the page of the system on which it is set.
#pragma once

#include "core/devices/selection.h"
#include "engine/delegate.h"

namespace fk::qrvPlugin::LocationSettings {

struct Default {
  static void ShowSettings() {}
  // Answers before it returns.
  static void IsActive(const Delegate<void(bool)>& callback);
};

struct Android : Default {
  static void ShowSettings();
};

// Never answers.
struct iOS {
  static void ShowSettings() {}
  static void IsActive(const Delegate<void(bool)>& /*callback*/) {}
};

struct Win10 : iOS {};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::LocationSettings
