// The phone's games service.
#pragma once

namespace fk::SocialPlatformManager {

// Runs for every new store, while the save is being read.
// TODO: start the service's client.
inline void Init() {}

}  // namespace fk::SocialPlatformManager
