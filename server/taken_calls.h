#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "protocol/ticks.h"

namespace fk::server {

using protocol::Ticks;
class Storage;

// A call whose signature held: the signature, and the time that it was signed for, which the front has found within
// protocol::kCallTimeTolerance of the backend's clock.
struct SignedCall {
  std::string_view signature;
  Ticks time = 0;
};

// The signed calls that the backend has applied, remembered for as long as their signatures can pass the front's
// check of their time, and a minute beyond, so that the same bytes, caught on the port and sent again, are never
// applied twice, whatever came between. It is kept in the storage, in the transaction of the call, so that a call and
// the memory of it commit together and outlive a restart. A call is known by its signature or, for one that must not
// be applied again under its request id (a `User/` call but GetUserData), by its account and request id: the game
// signs each send of a call anew, and a caught send must not be applied after another send of the same call was.
// Calls from the socket are not signed, and are not remembered. The `General/` calls, which mostly change nothing and
// would otherwise each cost a write, are remembered in the process first, and stored together a second later at most,
// and at the stop.
class TakenCalls {
 public:
  // What a minute, or three, of calls may hold; beyond it a new call is refused with 503 until older ones are
  // forgotten, and a repeat of a remembered one is known all the same.
  static constexpr std::int64_t kCapacity = 1 << 18;

  // Where a call is remembered: with the call's transaction, or in the process until the next write.
  enum class Memory { Stored, InProcess };

  enum class Seen {
    Never,
    // These very bytes were applied.
    Signature,
    // A send of the same call, with another signature, was applied.
    Request,
  };

  explicit TakenCalls(Storage& storage, std::int64_t capacity = kCapacity);

  // The key under which a call that must not be applied again under its request id is remembered.
  static std::string RequestKey(std::string_view caller, std::string_view requestId);

  // In the call's transaction, for a call that the front has verified; `requestKey` as above, or empty. Throws a
  // Rejection with 503 for a call whose time is older than what is remembered, as after a backward step of the clock.
  Seen Look(const SignedCall& call, const std::string& requestKey, Ticks now, Memory memory = Memory::Stored);
  // Throws a Rejection with 503 when no more calls can be remembered.
  void RequireRoom(Ticks now, Memory memory = Memory::Stored);
  // Remembers the call, or refreshes the memory of its request; within the call's transaction.
  void Take(const SignedCall& call, const std::string& requestKey, Ticks now, Memory memory = Memory::Stored);

  // Whether calls have been remembered in the process alone for a second; then Store, in a transaction of its own,
  // writes them, so that the rollback of another call's cannot lose them.
  bool StoreIsDue(Ticks now) const;
  void Store();

  std::int64_t count() const { return count_; }

 private:
  void Forget(Ticks now);

  Storage& storage_;
  const std::int64_t capacity_;
  std::int64_t count_ = 0;
  // Calls that may have been forgotten: those whose time lies a window or more before this.
  Ticks forgottenBefore_ = 0;
  Ticks lastForgotten_ = 0;
  Ticks unstoredSince_ = 0;
  // The General calls that this process has taken, by their signatures' keys, and in the order taken with the time
  // until which each is kept; those of them not yet stored.
  std::unordered_set<std::string> general_;
  std::deque<std::pair<Ticks, std::string>> generalOrder_;
  std::vector<std::pair<std::string, Ticks>> unstored_;
  // What the storage held at the start was kept until this at the latest: a call that passes for longer was taken by
  // no earlier process, and needs no look into the storage.
  Ticks storedUntil_;
};

}  // namespace fk::server
