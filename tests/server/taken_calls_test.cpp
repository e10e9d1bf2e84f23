#include "server/taken_calls.h"

#include "protocol/call_signature.h"
#include "server/endpoint.h"
#include "server/storage.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using protocol::kTicksPerSecond;
using Seen = TakenCalls::Seen;

constexpr Ticks kMinute = 60 * kTicksPerSecond;

class ServerTakenCalls : public ServerTest {
 protected:
  ServerTakenCalls() { backend.reset(); }

  // The status of the Rejection that the step throws, or 0.
  static int StatusOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const Rejection& rejection) {
      return rejection.status;
    }
    return 0;
  }

  static std::string SignatureOf(int call) { return std::string(64, "0123456789abcdef"[call]); }
};

TEST_F(ServerTakenCalls, RefusesNewCallsWhileFullAndStillKnowsTheTakenOnes) {
  Storage storage(options.dataFolder);
  TakenCalls taken(storage, 3);
  auto transaction = storage.Begin();
  const Ticks signedAt = now;
  std::vector<std::string> signatures;
  for (int call = 0; call < 3; ++call) {
    signatures.push_back(SignatureOf(call));
    const SignedCall signedCall{signatures.back(), signedAt};
    ASSERT_EQ(taken.Look(signedCall, "", now), Seen::Never);
    ASSERT_EQ(StatusOf([&] { taken.RequireRoom(now); }), 0);
    taken.Take(signedCall, "", now);
  }
  EXPECT_EQ(StatusOf([&] { taken.RequireRoom(now); }), 503);
  EXPECT_EQ(taken.Look({signatures[1], signedAt}, "", now), Seen::Signature);

  // Each is kept while it can pass, a minute after its time, and a minute beyond; forgotten at the next look after.
  now += 2 * kMinute;
  EXPECT_EQ(taken.Look({signatures[1], signedAt}, "", now), Seen::Signature);
  EXPECT_EQ(StatusOf([&] { taken.RequireRoom(now); }), 503);
  now += kTicksPerSecond;
  EXPECT_EQ(StatusOf([&] { taken.RequireRoom(now); }), 0);
  EXPECT_EQ(taken.count(), 0);
  transaction.Commit();
}

// A General call is remembered without a write of its own, and stored with the others within a second, in a
// transaction of theirs, so that a restart after that second knows it too.
TEST_F(ServerTakenCalls, KeepsGeneralCallsInTheProcessForASecondAtMost) {
  Storage storage(options.dataFolder);
  TakenCalls taken(storage);
  const auto inProcess = TakenCalls::Memory::InProcess;
  const std::string signature = SignatureOf(1);
  const SignedCall general{signature, now};
  {
    auto transaction = storage.Begin();
    ASSERT_EQ(taken.Look(general, "", now, inProcess), Seen::Never);
    taken.Take(general, "", now, inProcess);
    transaction.Commit();
  }
  const auto storedLook = [&] {
    TakenCalls afterARestart(storage);
    auto transaction = storage.Begin();
    return afterARestart.Look(general, "", now);
  };
  EXPECT_EQ(taken.Look(general, "", now, inProcess), Seen::Signature);
  EXPECT_EQ(storedLook(), Seen::Never) << "not yet written";
  EXPECT_FALSE(taken.StoreIsDue(now + kTicksPerSecond / 2));
  ASSERT_TRUE(taken.StoreIsDue(now + kTicksPerSecond));
  {
    auto transaction = storage.Begin();
    taken.Store();
    transaction.Commit();
  }
  EXPECT_FALSE(taken.StoreIsDue(now + 3 * kTicksPerSecond)) << "nothing left to store";
  EXPECT_EQ(taken.Look(general, "", now, inProcess), Seen::Signature);
  EXPECT_EQ(storedLook(), Seen::Signature);
}

TEST_F(ServerTakenCalls, KnowsACallUnderItsRequestWhateverItsSignature) {
  Storage storage(options.dataFolder);
  TakenCalls taken(storage);
  auto transaction = storage.Begin();
  const std::string request = TakenCalls::RequestKey("account", "id");
  taken.Take({SignatureOf(1), now}, request, now);
  EXPECT_EQ(taken.Look({SignatureOf(2), now + kMinute}, request, now), Seen::Request) << "another send of it";
  EXPECT_EQ(taken.Look({SignatureOf(2), now}, TakenCalls::RequestKey("account", "other"), now), Seen::Never);
  EXPECT_EQ(taken.Look({SignatureOf(2), now}, TakenCalls::RequestKey("other", "id"), now), Seen::Never);
  EXPECT_EQ(taken.Look({SignatureOf(1), now}, "", now), Seen::Never) << "kept only under its request";

  // A send signed at the end of the window of the one applied passes until a minute later.
  now += 2 * kMinute;
  EXPECT_EQ(taken.Look({SignatureOf(3), now - kMinute}, request, now), Seen::Request);
  transaction.Commit();
}

TEST_F(ServerTakenCalls, OutlivesARestartAndRefusesWhatItMayHaveForgotten) {
  const Ticks signedAt = now;
  {
    Storage storage(options.dataFolder);
    TakenCalls taken(storage);
    auto transaction = storage.Begin();
    taken.Take({SignatureOf(1), signedAt}, "", now);
    transaction.Commit();
  }
  Storage storage(options.dataFolder);
  TakenCalls taken(storage);
  auto transaction = storage.Begin();
  EXPECT_EQ(taken.count(), 1);
  EXPECT_EQ(taken.Look({SignatureOf(1), signedAt}, "", now), Seen::Signature);

  // Forgotten once the clock is well past it; and when the clock is set back, what may have been forgotten is refused.
  now += 10 * kMinute;
  EXPECT_EQ(taken.Look({SignatureOf(2), now}, "", now), Seen::Never);
  EXPECT_EQ(taken.count(), 0);
  now -= 10 * kMinute;
  EXPECT_EQ(StatusOf([&] { taken.Look({SignatureOf(1), signedAt}, "", now); }), 503);
  EXPECT_EQ(StatusOf([&] { taken.Look({SignatureOf(3), now + 7 * kMinute}, "", now); }), 503);
  EXPECT_EQ(taken.Look({SignatureOf(3), now + 8 * kMinute}, "", now), Seen::Never) << "two minutes before the latest";
  transaction.Commit();
}

}  // namespace
}  // namespace fk::server
