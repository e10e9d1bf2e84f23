#include <string>

#include "engine/application.h"
#include "platform/bridge/java_bridge.h"
#include "platform/device.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr char kUri[] = "android.net.Uri";
constexpr char kIntent[] = "android.content.Intent";

void DefinePlayer(JavaBridge& bridge) {
  // These two suspend the view's own drawing, which the game must not notice.
  const JavaObject view =
      bridge.Define("org.fendrake.engine.PlayerView").Method("pause", [] {}).Method("resume", [] {}).Make();

  JavaType& activity = bridge.Define(kActivityClass);
  activity.Field("playerView", [view] { return view; });
  activity.StaticField("launchParams", [] { return SimulatedPhone::instance().launchParams; });
  activity.StaticFieldSetter("launchParams", [](std::string text) { SimulatedPhone::instance().launchParams = text; });
  activity.Method("getPackageName", [] { return Device::applicationIdentifier(); });
  activity.Method("sendBroadcast", [](JavaOf<kIntent> intent) {
    SimulatedPhone::instance().record.broadcasts.push_back(intent.state<std::string>());
  });

  bridge.Define(kPlayerClass).StaticField("currentActivity", [current = activity.Make()] { return current; });
}

// A file, an address and an intent each hold their text.
void DefineStorage(JavaBridge& bridge) {
  JavaType& file = bridge.Define("java.io.File");
  file.Method("getPath", [](JavaThis self) { return self.state<std::string>(); });

  bridge.Define("android.os.Environment")
      .StaticField("DIRECTORY_DCIM", [] { return std::string("DCIM"); })
      .Static("getExternalStorageDirectory",
              [&file] { return file.Make((Application::dataFolder() / "storage").string()); });

  JavaType& uri = bridge.Define(kUri);
  uri.Static("parse", [&uri](std::string text) { return uri.Make(text); });
  bridge.Define(kIntent).Constructor(
      [](std::string action, JavaOf<kUri> data) { return action + " " + data.state<std::string>(); });
}

}  // namespace

void DefineSystemClasses(JavaBridge& bridge) {
  DefinePlayer(bridge);
  DefineStorage(bridge);
  bridge.Define("android.os.Build$VERSION").StaticField("SDK_INT", [] { return SimulatedPhone::instance().apiLevel; });
}

}  // namespace fk
