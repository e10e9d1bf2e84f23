#include "server/taken_calls.h"

#include <fmt/format.h>

#include "protocol/call_signature.h"
#include "protocol/envelope.h"
#include "server/endpoint.h"
#include "server/storage.h"

namespace fk::server {
namespace {

constexpr Ticks kWindow = protocol::kCallTimeTolerance;
// How long a call is kept after its signatures can no longer pass: a call that waits for a worker this long past its
// check, or one after a backward step of the clock this long, is still known.
constexpr Ticks kMargin = protocol::kCallTimeTolerance;
constexpr Ticks kForgetInterval = protocol::kTicksPerSecond;
// How long a General call may be remembered in the process alone.
constexpr Ticks kStoreInterval = protocol::kTicksPerSecond;
// Of the signature's 64 hexadecimal digits, 128 bits are as unique as all of them.
constexpr std::size_t kSignatureKeyLength = 32;

std::string SignatureKey(std::string_view signature) {
  return "s" + std::string(signature.substr(0, kSignatureKeyLength));
}

}  // namespace

TakenCalls::TakenCalls(Storage& storage, std::int64_t capacity)
    : storage_(storage),
      capacity_(capacity),
      count_(storage.CountTakenCalls()),
      storedUntil_(storage.LatestTakenCallUntil()) {}

std::string TakenCalls::RequestKey(std::string_view caller, std::string_view requestId) {
  return "r" + protocol::Hash(fmt::format("{}\n{}", caller, requestId));
}

TakenCalls::Seen TakenCalls::Look(const SignedCall& call, const std::string& requestKey, Ticks now, Memory memory) {
  Forget(now);
  // Every send of a remembered call, under its signature or its request, is kept until a window after its time at
  // least, and forgotten only a margin later still.
  if (call.time + kWindow < forgottenBefore_) throw Rejection{503, "busy"};
  if (memory == Memory::InProcess) {
    if (general_.contains(SignatureKey(call.signature))) return Seen::Signature;
    if (call.time + kWindow > storedUntil_) return Seen::Never;
  }
  if (!requestKey.empty()) return storage_.IsTakenCall(requestKey) ? Seen::Request : Seen::Never;
  return storage_.IsTakenCall(SignatureKey(call.signature)) ? Seen::Signature : Seen::Never;
}

void TakenCalls::RequireRoom(Ticks now, Memory memory) {
  Forget(now);
  if (memory == Memory::InProcess && count_ + std::ssize(unstored_) >= capacity_) throw Rejection{503, "busy"};
  // A transaction that was rolled back may have left the count high.
  if (count_ >= capacity_) count_ = storage_.CountTakenCalls();
  if (count_ >= capacity_) throw Rejection{503, "busy"};
}

void TakenCalls::Take(const SignedCall& call, const std::string& requestKey, Ticks now, Memory memory) {
  if (memory == Memory::InProcess && requestKey.empty()) {
    std::string key = SignatureKey(call.signature);
    if (!general_.insert(key).second) return;
    if (unstored_.empty()) unstoredSince_ = now;
    unstored_.emplace_back(key, call.time + kWindow);
    generalOrder_.emplace_back(call.time + kWindow, std::move(key));
    return;
  }
  // A send of the same call may have been signed up to a window ahead of this clock, and passes for a window after
  // its time.
  const bool isNew = requestKey.empty() ? storage_.TakeCall(SignatureKey(call.signature), call.time + kWindow)
                                        : storage_.TakeCall(requestKey, now + 2 * kWindow);
  count_ += isNew;
}

void TakenCalls::Forget(Ticks now) {
  if (std::abs(now - lastForgotten_) < kForgetInterval) return;
  lastForgotten_ = now;
  // Never lowered: after a backward step of the clock, calls from before it that were forgotten stay refused.
  forgottenBefore_ = std::max(forgottenBefore_, now - kMargin);
  storage_.ForgetTakenCallsBefore(forgottenBefore_);
  // In the order taken, so that one kept longer may keep a few after it for as long: a window at most.
  while (!generalOrder_.empty() && generalOrder_.front().first < forgottenBefore_) {
    general_.erase(generalOrder_.front().second);
    generalOrder_.pop_front();
  }
  count_ = storage_.CountTakenCalls();
}

bool TakenCalls::StoreIsDue(Ticks now) const {
  return !unstored_.empty() && std::abs(now - unstoredSince_) >= kStoreInterval;
}

void TakenCalls::Store() {
  for (const auto& [key, until] : unstored_) count_ += storage_.TakeCall(key, until);
  unstored_.clear();
}

}  // namespace fk::server
