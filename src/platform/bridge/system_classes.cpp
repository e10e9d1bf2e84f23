/*
 * Defines the Android and player classes that the game reaches through the bridge, backed by the
 * simulated phone, the device and the games service. Objects carry their content as a std::string
 * state, which one lambda puts in and another reads back: parse makes an address, the intent's
 * constructor joins it to an action, and sendBroadcast records the result. The activity and the
 * intent are each set up by two functions, so Define has to give both the same type for the same
 * name.
 */
#include <string>

#include "engine/application.h"
#include "platform/bridge/java_bridge.h"
#include "platform/device.h"
#include "platform/games_service.h"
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

  // The activity is made once, in the capture, so each read of the field returns a handle to the
  // same object and two such handles compare equal.
  bridge.Define(kPlayerClass).StaticField("currentActivity", [current = activity.Make()] { return current; });
}

// A file, an address and an intent each hold their text.
void DefineStorage(JavaBridge& bridge) {
  JavaType& file = bridge.Define("java.io.File");
  file.Method("getPath", [](JavaThis self) { return self.state<std::string>(); });

  // The path is converted with string() because getPath reads the state as a std::string, and
  // std::any_cast throws for another type.
  bridge.Define("android.os.Environment")
      .StaticField("DIRECTORY_DCIM", [] { return std::string("DCIM"); })
      .Static("getExternalStorageDirectory",
              [&file] { return file.Make((Application::dataFolder() / "storage").string()); });

  // The lambda keeps a reference to the type itself, which must therefore stay at its address for
  // as long as parse can be called.
  JavaType& uri = bridge.Define(kUri);
  uri.Static("parse", [&uri](std::string text) { return uri.Make(text); });
  bridge.Define(kIntent).Constructor(
      [](std::string action, JavaOf<kUri> data) { return action + " " + data.state<std::string>(); });
}

// The only other application on the phone is the games service's.
void DefinePackages(JavaBridge& bridge) {
  JavaType& packages = bridge.Define("android.content.pm.PackageManager");
  // This intent holds the bare package name, which startActivity compares as a whole. An intent
  // from the constructor holds an action, a space and an address, so it never matches there.
  packages.Method("getLaunchIntentForPackage",
                  [&intent = bridge.Define(kIntent)](std::string package) { return intent.Make(package); });
  JavaType& activity = bridge.Define(kActivityClass);
  activity.Method("getPackageManager", [&packages] { return packages.Make(); });
  activity.Method("startActivity", [](JavaOf<kIntent> intent) {
    if (intent.state<std::string>() != "com.google.android.play.games")
      throw JavaError("no such application is installed");
    GamesService::instance().ShowProfile();
  });
}

}  // namespace

void DefineSystemClasses(JavaBridge& bridge) {
  DefinePackages(bridge);
  DefinePlayer(bridge);
  DefineStorage(bridge);
  bridge.Define("android.os.Build$VERSION").StaticField("SDK_INT", [] { return SimulatedPhone::instance().apiLevel; });
}

}  // namespace fk
