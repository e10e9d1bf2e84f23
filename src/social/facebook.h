#pragma once

namespace fk::qrvPlugin::Facebook {

// TODO: the social network's facade.
struct CrossPlatform {
  static bool IsFacebookSupported() { return true; }
};

}  // namespace fk::qrvPlugin::Facebook
