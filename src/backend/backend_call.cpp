#include "backend/backend_call.h"

#include "engine/random.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// Empty for a player whom the backend does not know yet.
std::string CurrentAccount() {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  return store ? store->userInfo->deviceId.value_or("") : "";
}

}  // namespace

BackendCall::BackendCall() : requestId(RandomId()), account_(CurrentAccount()) {
  if (AllPersistentInfo* store = AllPersistentInfo::loadedInstance()) store_ = store;
}

bool BackendCall::OutlivedItsStore() const { return store_ && !*store_; }

bool BackendCall::OutlivedItsAccount() const {
  // A new player who has been given an id meanwhile is still the same player.
  const bool isSameNewPlayer = account_.empty() && !OutlivedItsStore();
  return !isSameNewPlayer && account_ != CurrentAccount();
}

}  // namespace fk
