/*
 * Builds the table of simulated Java classes, which the plug-in functions fill when the bridge is
 * constructed.
 */
#include "platform/bridge/java_bridge.h"

#include "engine/singleton.h"

namespace fk {

JavaBridge::JavaBridge() {
  DefineSystemClasses(*this);
  DefineBillingPlugin(*this);
  DefineBluetoothPlugin(*this);
  DefineCameraPlugin(*this);
  DefineDialogsPlugin(*this);
  DefineMockLocationsPlugin(*this);
  DefineMotionPlugin(*this);
  DefineNotificationsPlugin(*this);
  DefinePedometerPlugin(*this);
  DefinePermissionsPlugin(*this);
}

JavaBridge& JavaBridge::instance() { return Singleton<JavaBridge>(); }

JavaType& JavaBridge::Define(const std::string& name) {
  std::shared_ptr<JavaType>& type = types_[name];
  // The lookup above adds an empty entry for a new name. A known name keeps its type, so several
  // callers can add members to one class.
  if (!type) type = std::make_shared<JavaType>(name);
  return *type;
}

const JavaType& JavaBridge::Find(std::string_view name) const {
  const auto found = types_.find(name);
  if (found == types_.end()) throw JavaError("there is no Java class named " + std::string(name));
  return *found->second;
}

}  // namespace fk
