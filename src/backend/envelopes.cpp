/*
 * Collects the sender's details for a request, from constants of the build and, once a store is
 * loaded, from the player's ids and language.
 */
#include "backend/envelopes.h"

#include "platform/device.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr const char* PlatformName(PlatformKind platform) {
  constexpr const char* kNames[] = {"Android", "iOS", "Windows10"};
  // The enum's value is the index, so the names must stand in the order of PlatformKind.
  return kNames[static_cast<int>(platform)];
}

}  // namespace

RequestSender RequestSender::Current() {
  RequestSender sender;
  sender.clientVersion = AllPersistentInfo::thisClientVersion;
  sender.clientPlatform = PlatformName(Device::kPlatform);
  sender.sandbox = "NotSandboxed";
  if (const AllPersistentInfo* store = AllPersistentInfo::loadedInstance()) {
    sender.deviceId = store->userInfo->deviceId;
    sender.deviceInstanceId = store->deviceInstanceId;
    sender.language = store->language;
  }
  return sender;
}

void RequestSender::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, deviceId, clientVersion, clientPlatform, deviceInstanceId, language, sandbox);
}

}  // namespace fk
