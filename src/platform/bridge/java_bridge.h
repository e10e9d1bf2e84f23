#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/worker.h"
#include "platform/bridge/java_type.h"

namespace fk {

inline constexpr char kActivityClass[] = "org.fendrake.engine.PlayerActivity";
using JavaActivity = JavaOf<kActivityClass>;

// The stand-in for the phone's Java side: its classes, which answer from the simulated phone, and the thread on which
// they call the game's proxies. A new plug-in gets a function below, which the constructor calls.
class JavaBridge {
 public:
  JavaBridge();
  static JavaBridge& instance();

  // Makes the class, or gives the one of that name for more members.
  JavaType& Define(const std::string& name);
  // Throws JavaError for an unknown name.
  const JavaType& Find(std::string_view name) const;

  // In the order of posting. The work must own all that it touches.
  void PostToJavaThread(std::function<void()> work) { thread_.Post(std::move(work)); }

 private:
  std::map<std::string, std::shared_ptr<JavaType>, std::less<>> types_;
  Worker thread_;
};

// The player, its activity and view, and what the gallery needs of the system.
void DefineSystemClasses(JavaBridge& bridge);
void DefineBillingPlugin(JavaBridge& bridge);
void DefineBluetoothPlugin(JavaBridge& bridge);
void DefineCameraPlugin(JavaBridge& bridge);
void DefineDialogsPlugin(JavaBridge& bridge);
void DefineMockLocationsPlugin(JavaBridge& bridge);
void DefineMotionPlugin(JavaBridge& bridge);
void DefineNotificationsPlugin(JavaBridge& bridge);
void DefinePedometerPlugin(JavaBridge& bridge);
void DefinePermissionsPlugin(JavaBridge& bridge);

}  // namespace fk
