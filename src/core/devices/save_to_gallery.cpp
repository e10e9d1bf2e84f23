#include "core/devices/save_to_gallery.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/scope_exit.h"
#include "files/own_files.h"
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

// The camera folder is opened one name at a time from the data folder when it lies inside it, and from the storage
// otherwise, so that no link that another user put at one of its folders' names leads the photo elsewhere.
files::OpenFile OpenCameraFolder(const fs::path& camera) {
  const fs::path data = Application::dataFolder();
  const fs::path inside = camera.lexically_normal().lexically_relative(data.lexically_normal());
  const bool isInside = !inside.empty() && *inside.begin() != "..";
  std::error_code error;
  files::OpenFile folder = isInside ? files::OpenOwnFolder(data, inside, error)
                                    : files::OpenOwnFolder(camera.parent_path().parent_path().parent_path(),
                                                           fs::path("DCIM") / "Camera", error);
  if (error) throw fs::filesystem_error("cannot open the camera folder", camera, error);
  return folder;
}

void Throw(const char* what, const fs::path& path, std::error_code error) {
  if (error) throw fs::filesystem_error(what, path, error);
}

}  // namespace

void Android::SaveImageToGallery(const std::string& photoName, std::string_view photoBytes) {
  if (photoName.empty() || photoName.find('/') != std::string::npos || photoName == "." || photoName == "..") {
    throw std::invalid_argument("a photo needs a plain file name");
  }
  const JavaObject activity = CurrentActivity();
  const fs::path data = Application::dataFolder();
  std::error_code error;
  const files::OpenFile dataFolder = files::OpenOwnFolder(data, {}, error);
  Throw("cannot open the data folder", data, error);
  // The player's alone, as everything in the data folder is.
  Throw("cannot write the photo", data / photoName, files::WriteOwnFile(dataFolder, photoName, photoBytes));

  // A photo that does not reach the gallery is not left in the data folder, where the player would never find it.
  bool isMoved = false;
  const ScopeExit removeUnmoved([&] {
    if (!isMoved) unlinkat(dataFolder.descriptor(), photoName.c_str(), 0);
  });
  const fs::path folder = CameraFolder();
  const files::OpenFile camera = OpenCameraFolder(folder);
  const fs::path name(photoName);
  std::string destination = photoName;
  for (int number = 2;; ++number) {
    error = files::MoveOwnFile(dataFolder, photoName, camera, destination);
    if (error != std::errc::file_exists) break;
    destination = fmt::format("{}_{}{}", name.stem().string(), number, name.extension().string());
  }
  Throw("cannot move the photo into the gallery", folder / destination, error);
  isMoved = true;

  const std::string action = GetAndroidSDKLevel() <= kLastLevelWithMountBroadcast
                                 ? "android.intent.action.MEDIA_MOUNTED"
                                 : "android.intent.action.MEDIA_SCANNER_SCAN_FILE";
  const auto uri =
      JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "file://" + (folder / destination).string());
  activity.Call("sendBroadcast", JavaClass("android.content.Intent").New(action, uri));
}

int Android::GetAndroidSDKLevel() { return JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); }

}  // namespace fk::qrvPlugin::SaveToGallery
