// Stores photos in the phone's camera folder.
#pragma once

#include <string>
#include <string_view>

#include "core/devices/selection.h"

namespace fk::qrvPlugin::SaveToGallery {

struct Android {
  // Returns when the file is in place and the gallery has been told; throws when it cannot be. A photo of the same name
  // is never replaced: the new one gets "_2", "_3" and so on before its extension.
  static void SaveImageToGallery(const std::string& photoName, std::string_view photoBytes);
  static int GetAndroidSDKLevel();
};

struct Fake {
  static void SaveImageToGallery(const std::string& /*photoName*/, std::string_view /*photoBytes*/) {}
};

struct iOS {};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::SaveToGallery
