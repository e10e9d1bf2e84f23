#include "core/devices/save_to_gallery.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/scope_exit.h"
#include "platform/bridge/java_object.h"

namespace fk::qrvPlugin::SaveToGallery {
namespace {

namespace fs = std::filesystem;

// Later systems no longer let an application announce a whole volume.
constexpr int kLastLevelWithMountBroadcast = 18;

fs::path CameraFolder() {
  const JavaClass environment("android.os.Environment");
  return environment.CallStatic<JavaObject>("getExternalStorageDirectory").Call<std::string>("getPath") + "/" +
         environment.GetStatic<std::string>("DIRECTORY_DCIM") + "/Camera/";
}

fs::path UnusedPath(const fs::path& folder, const fs::path& name) {
  fs::path path = folder / name;
  for (int number = 2; fs::exists(path); ++number) {
    path = folder / fmt::format("{}_{}{}", name.stem().string(), number, name.extension().string());
  }
  return path;
}

}  // namespace

void Android::SaveImageToGallery(const std::string& photoName, std::string_view photoBytes) {
  if (photoName.empty() || photoName.find('/') != std::string::npos) {
    throw std::invalid_argument("a photo needs a plain file name");
  }
  const JavaObject activity = CurrentActivity();
  const fs::path temporary = Application::dataFolder() / photoName;
  if (const std::error_code error = WriteFileAtomically(temporary, photoBytes, FileAccess::Everyone)) {
    throw fs::filesystem_error("cannot write the photo", temporary, error);
  }

  // A photo that does not reach the gallery is not left in the data folder, where the player would never find it.
  bool isMoved = false;
  const ScopeExit removeUnmoved([&] {
    std::error_code ignored;
    if (!isMoved) fs::remove(temporary, ignored);
  });
  const fs::path folder = CameraFolder();
  fs::create_directories(folder);
  const fs::path destination = UnusedPath(folder, photoName);
  fs::rename(temporary, destination);
  isMoved = true;

  const std::string action = GetAndroidSDKLevel() <= kLastLevelWithMountBroadcast
                                 ? "android.intent.action.MEDIA_MOUNTED"
                                 : "android.intent.action.MEDIA_SCANNER_SCAN_FILE";
  const auto uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "file://" + destination.string());
  activity.Call("sendBroadcast", JavaClass("android.content.Intent").New(action, uri));
}

int Android::GetAndroidSDKLevel() { return JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); }

}  // namespace fk::qrvPlugin::SaveToGallery
