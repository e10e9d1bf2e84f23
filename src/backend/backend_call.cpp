#include "backend/backend_call.h"

#include "engine/random.h"
#include "protocol/envelope.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// Empty for a player whom the backend does not know yet.
std::string CurrentAccount() {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  return store ? store->userInfo->deviceId.value_or("") : "";
}

// The backend refuses a stamp more than a minute off its clock, so the two reckonings of a call's age differ by two
// minutes at most. An hour leaves room to spare, and still lets a call through that has waited six days.
constexpr Ticks kReplayMargin = kTicksPerHour;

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

bool BackendCall::OutlivedItsReplay() const {
  return firstSent && TimeDelta::ServerNow() - *firstSent > protocol::kReplayLifetime - kReplayMargin;
}

// The earliest, not the first: a send stamped by a clock that was ahead is refused, and one that follows it with the
// corrected time may be the one that is applied.
void BackendCall::NoteSend() {
  const Ticks now = TimeDelta::ServerNow();
  firstSent = std::min(firstSent.value_or(now), now);
}

}  // namespace fk
