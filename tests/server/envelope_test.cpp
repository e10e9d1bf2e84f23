/*
 * Sends calls as players to a running backend and checks the status, stamp, totals and signature
 * that come back, then reads the account again to see what was really applied. The tests share the
 * fixture's backend, its options, its log and the clock now, which they move by hand to reach the
 * edge of a time limit. A new player starts with 450 of currency1, which Coins() reads, and 25 of
 * currency2, and the expected sums build on these. Request ids, given as the second argument of
 * Send, decide whether a call counts as new or as a resend.
 */
#include <future>
#include <thread>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using protocol::kTicksPerDay;
using protocol::kTicksPerSecond;
using testing::HasSubstr;
using ServerEnvelope = ServerTest;
using ServerFaults = ServerTest;

constexpr char kAddPath[] = "/api/v23/User/AddUserCurrencies";

TEST_F(ServerEnvelope, ServesTheProbeAndAddedRoutes) {
  // The route is added while the backend is stopped. The same pause shows that a request nobody
  // answers has status 0.
  backend->Stop();
  // groups holds the captures only, so groups[0] is 17 for /tiles/17. A route that returns nullopt
  // is answered with 404.
  backend->AddRoute({R"(/tiles/(\d+))", [](const std::vector<std::string>& groups) -> std::optional<Route::Page> {
                       if (groups.at(0) == "0") return std::nullopt;
                       return Route::Page{"text/plain", "tile " + groups[0]};
                     }});
  const Player player = Stranger();
  EXPECT_EQ(player.Request("GET", "/ncsi.txt").status, 0);
  backend->Start();
  EXPECT_EQ(player.Request("GET", "/ncsi.txt").body, "Microsoft NCSI");
  EXPECT_EQ(player.Request("GET", "/tiles/17").body, "tile 17");
  EXPECT_EQ(player.Request("GET", "/tiles/0").status, 404);
  EXPECT_THROW(Backend(options).Start(), std::runtime_error) << "the port is taken";
}

TEST_F(ServerEnvelope, RejectsBadRequestsWithoutChangingOrLoggingAnything) {
  Player player = NewPlayer();
  const std::string good = player.Envelope(AddCurrencies(5, 0)).dump();
  // Changes one field but keeps the hash made for the unchanged call. That is why currency1 set to
  // 6 is refused although 6 is a fine amount. A pointer to a field that does not exist adds it.
  const auto with = [&](const char* pointer, const Json& value) {
    Json envelope = Json::parse(good);
    envelope[Json::json_pointer(pointer)] = value;
    return envelope.dump();
  };
  // The envelope itself is the first level, so depth 64 means 63 arrays inside it. That is the
  // deepest body accepted, and 65 is refused. The hash does not cover the extra field, so only the
  // depth matters.
  const auto nested = [&](int depth) {
    return with("/extra", Json::parse(std::string(depth - 1, '[') + std::string(depth - 1, ']')));
  };
  // Trailing spaces leave the JSON valid, so size is the only thing wrong with this body. An
  // unknown path or a wrong method still wins over it, with 404 or 405 instead of 413.
  const std::string tooLong = good + std::string(1 << 20, ' ');

  // The amount (1LL << 32) + 5 would become 5 if it were cut to 32 bits and would then match the
  // hash, so it has to be refused by range. The body with '\0' holds a complete envelope followed
  // by more bytes, which must not be ignored.
  const std::tuple<const char*, const char*, std::string, int> cases[] = {
      {"POST", "/api/v22/User/AddUserCurrencies", good, 404},
      {"POST", "/api/v23/User/Nothing", tooLong, 404},
      {"GET", kAddPath, "", 405},
      {"PUT", kAddPath, tooLong, 405},
      {"POST", kAddPath, tooLong, 413},
      {"POST", kAddPath, "", 400},
      {"POST", kAddPath, "[]", 400},
      {"POST", kAddPath, "{\"a\":\"\xff\"}", 400},
      {"POST", kAddPath, good + '\0' + "x", 400},
      {"POST", kAddPath, nested(65), 400},
      {"POST", kAddPath, std::string(500'000, '['), 400},
      {"POST", kAddPath, with("/clientPlatform", nullptr), 400},
      {"POST", kAddPath, with("/theObject/currency1", "5"), 400},
      {"POST", kAddPath, with("/theObject/currency1", 5.0), 400},
      {"POST", kAddPath, with("/theObject/currency1", (1LL << 32) + 5), 400},
      {"POST", kAddPath, with("/theObject/currency1", 6), 400},
      {"POST", kAddPath, with("/hash", ""), 400}};
  for (const auto& [method, path, body, status] : cases) {
    EXPECT_EQ(player.Request(method, path, body).status, status) << method << path << body.substr(0, 400);
  }
  // Read before the call with 64 levels, which is applied and adds 5.
  EXPECT_EQ(player.Coins(), 450);
  EXPECT_EQ(player.Request("POST", kAddPath, nested(64)).Word(), "ok");
  // On a new game day, whose reward the call would announce.
  now += kTicksPerDay;
  // The literal is split after \xc8 because a hex escape takes in every hex digit that follows,
  // and 6a65 would become part of it. The byte C8 opens a two-byte sequence in UTF-8, which the
  // character 6 cannot complete.
  EXPECT_EQ(player
                .Send(GeneralData(0, 0),
                      "8f691e8b\xc8"
                      "6a65")
                .status,
            400)
      << "a request id that is not UTF-8";
  EXPECT_THAT(log, testing::AllOf(HasSubstr("wrong hash"), testing::Not(HasSubstr(player.deviceId))));
}

TEST_F(ServerEnvelope, UserCallsNeedTheRightTimeAndAKnownAccount) {
  Player player = NewPlayer();
  // The limit is inclusive on both sides: a clock exactly 60 seconds off is accepted, and one tick
  // more gives 401.
  for (const int sign : {-1, 1}) {
    player.clock = [&] { return now + sign * 60 * kTicksPerSecond; };
    EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "ok");
    player.clock = [&] { return now + sign * (60 * kTicksPerSecond + 1); };
    const Reply late = player.Send(AddCurrencies(1, 0));
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.body, "too late");
    // The General call is answered in spite of the same wrong clock, and its t is the backend's
    // own time.
    EXPECT_EQ(player.Send(GeneralData(0, -1)).Object()["t"], now.load());
  }

  Player stranger = Stranger();
  // Do gives the answer's word, or the status as text when the call is refused.
  EXPECT_EQ(stranger.Do(AddCurrencies(1, 0)), "403");
  stranger.deviceId = "' OR 1=1 --";
  EXPECT_EQ(stranger.Do(AddCurrencies(1, 0)), "403");
}

TEST_F(ServerEnvelope, OnlyChangesMoveTheStamp) {
  const Player player = NewPlayer();
  const Ticks first = player.Send(AddCurrencies(1, 0)).Stamp();
  // The clock has not moved since the first change, so the second takes the next number to keep
  // the stamps rising.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0)).Stamp(), first + 1);

  now += kTicksPerSecond;
  const Reply refusal = player.Send(AddCurrencies(-1000, 0));
  // A refused call keeps the old stamp but still carries the totals: 450 + 1 + 1 = 452.
  EXPECT_EQ(refusal.Stamp(), first + 1);
  EXPECT_TRUE(refusal.Hashes("452,25,not enough"));
  // Once the clock is ahead of the last stamp, a change takes the clock's time.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0)).Stamp(), now);
}

TEST_F(ServerEnvelope, AResendIsAppliedOnceAndCarriesTheCurrentTotals) {
  Player player = NewPlayer();
  const Reply first = player.Send(AddCurrencies(10, 0), "one");
  player.Send(AddCurrencies(100, 0), "two");
  now += 7 * kTicksPerDay;
  Restart();

  // The stored answer outlives a restart and is still there after exactly seven days. Its stamp is
  // the first one, while the totals are today's, 450 + 10 + 100 = 560, and the envelope's
  // timestamp is the time of the resend.
  const Reply again = player.Send(AddCurrencies(10, 0), "one");
  EXPECT_TRUE(again.Hashes("560,25,ok"));
  EXPECT_EQ(again.Stamp(), first.Stamp());
  EXPECT_EQ(again.Envelope()["timestamp"], now.load());
  // An id that was used for one call cannot be used for a different one.
  EXPECT_EQ(player.Send(Buy("other", 2), "one").status, 409);

  // Its answer is forgotten after a week; the call, sent again a moment ago, not before its minutes are over.
  now += 1;
  EXPECT_EQ(player.Send(AddCurrencies(10, 0), "one").Stamp(), protocol::kReloadOrder);
  now += 3 * 60 * kTicksPerSecond;
  // Nothing remembers the call any more, so it is applied as a new one: 560 + 10 = 570.
  EXPECT_EQ(player.Send(AddCurrencies(10, 0), "one").Object()["currency1"], 570);
}

// The game sends its calls one at a time and resends only the one that it waits for, which is its newest.
TEST_F(ServerEnvelope, ACallerKeepsItsNewestAnswersWithinACountAndASize) {
  Player other = NewPlayer();
  other.Send(AddCurrencies(1, 0), "other");
  Player player = NewPlayer();
  for (int call = 0; call < 17; ++call) player.Send(AddCurrencies(1, 0), fmt::format("call {}", call));
  // The 17 calls brought the account to 450 + 17 = 467. Calls 1 to 16 are the newest 16, so this
  // resend finds its answer and adds nothing.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), "call 1").Object()["currency1"], 467) << "among the newest 16";
  // Applied a moment ago, it is not applied again: the account says what became of it.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), "call 0").Stamp(), protocol::kReloadOrder) << "the 17th newest";

  // Each answer holds the four texts, and the hash text two of them again: 96 KiB.
  const std::string text(16 * 1024, '1');
  const Sent full{"User/UpdateChallenges",
                  {{"challengesVersion", 2},
                   {"prevUpdateTimestamp", 0},
                   {"challengesId", text},
                   {"challengesProgress", text},
                   {"activeChallengesId", text},
                   {"activeChallengesProgress", text}},
                  fmt::format("2,0,{0},{0}", text)};
  // Sent before the large calls, so that they push it out by size: three of 96 KiB make 288 KiB,
  // while the newest two, at 192 KiB, still fit.
  player.Send(AddCurrencies(1, 0), "small");
  std::vector<Ticks> stamps;
  for (int call = 0; call < 3; ++call) stamps.push_back(player.Send(full, fmt::format("full {}", call)).Stamp());
  EXPECT_EQ(player.Send(full, "full 2").Stamp(), stamps[2]);
  EXPECT_EQ(player.Send(full, "full 1").Stamp(), stamps[1]);
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), "small").Stamp(), protocol::kReloadOrder) << "beyond 256 KiB";
  // Only "small" was added to the 467; no resend was applied.
  EXPECT_EQ(player.Coins(), 468);

  // The limits count for each caller alone, so the other player's answer survived all these calls:
  // 450 + 1 = 451.
  EXPECT_EQ(other.Send(AddCurrencies(1, 0), "other").Object()["currency1"], 451) << "another caller's";
}

// Only the installation that fetched the account last may change it, so the call is not applied twice.
TEST_F(ServerEnvelope, AResendWhoseAnswerIsGoneIsOrderedToReload) {
  Player first = NewPlayer();
  first.Send(AddCurrencies(10, 0), "lost");
  // A copy has the same account and differs only in its installation. Its Fetch makes it the one
  // that may change the account, and its 16 calls push out the answer to "lost".
  Player second = first;
  second.installation = "second";
  second.Fetch();
  for (int call = 0; call < 16; ++call) second.Send(AddCurrencies(1, 0), fmt::format("call {}", call));

  EXPECT_EQ(first.Send(AddCurrencies(10, 0), "lost").Stamp(), protocol::kReloadOrder);
  // 450 + 10 + 16 = 476, with the 10 counted once.
  EXPECT_EQ(first.Coins(), 476);
}

TEST_F(ServerEnvelope, AStoredAnswerGoesOnlyToTheDeviceThatMadeTheCall) {
  Player victim = NewPlayer();
  // Sets the victim's total apart from the other player's, so that 1460 and 460 cannot be confused
  // below.
  victim.Do(AddCurrencies(1000, 0));
  const Reply added = victim.Send(AddCurrencies(10, 0), "add");
  const Sent fetch = UserDataRequest("User/GetUserData");
  victim.Send(fetch, "fetch");

  Player other = NewPlayer();
  Player unknown = Stranger();
  unknown.deviceId = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(other.Send(AddCurrencies(10, 0), "add").Object()["currency1"], 460) << "applied to its own account";
  EXPECT_EQ(unknown.Send(AddCurrencies(10, 0), "add").status, 403);
  EXPECT_EQ(Stranger().Send(AddCurrencies(10, 0), "add").status, 403);
  for (const Player& caller : {other, unknown, Stranger()}) {
    const std::string answered = caller.Send(fetch, "fetch").Object()["userInfo"]["deviceId"];
    EXPECT_NE(answered, victim.deviceId) << "the caller sent " << caller.deviceId;
  }
  EXPECT_EQ(other.Send(fetch, "fetch").Object()["userInfo"]["deviceId"], other.deviceId);

  // Others have used the same ids since, and the victim's stored answers are still its own.
  const Reply again = victim.Send(AddCurrencies(10, 0), "add");
  EXPECT_EQ(again.Stamp(), added.Stamp());
  EXPECT_EQ(again.Object()["currency1"], 1460);
  EXPECT_EQ(victim.Send(fetch, "fetch").Object()["userInfo"]["deviceId"], victim.deviceId);
  EXPECT_EQ(victim.Coins(), 1460);
}

// What a stranger who held the port while the backend was down caught: the very bytes of calls, signed for the end of
// their minute, which it sends again once the backend is back, after other calls of the account, after a restart,
// and at the other end of the minute.
TEST_F(ServerEnvelope, TheSameSignedBytesAreAppliedOnceWhateverComesBetween) {
  Player player = NewPlayer();
  const Ticks signedAt = now + 60 * kTicksPerSecond;
  // Takes the player by value and fixes both of its clocks, so that the copy signs the same bytes
  // at every send while the original goes on with the moving clock.
  const auto caught = [&](Player who) {
    who.clock = who.trueClock = [signedAt] { return signedAt; };
    return who;
  };
  const Player caughtPlayer = caught(player);
  const Player caughtNewGame = caught(Stranger());
  // The first entry is the stamp if the call is answered with 200, which tells a stored answer
  // from a reload order. The others are a word or a status.
  const auto sendCaught = [&] {
    const Reply withId = caughtPlayer.Send(AddCurrencies(100, 0), "caught");
    return std::vector<std::string>{
        withId.status == 200 ? std::to_string(withId.Stamp()) : std::to_string(withId.status),
        caughtPlayer.Do(AddCurrencies(1000, 0)),
        std::to_string(caughtNewGame.Send(UserDataRequest("User/GetUserData")).status),
        std::to_string(caughtPlayer.Send(GeneralData(0, 0)).status),
        std::to_string(caughtPlayer.Send(Number("General/GetOpponentMonster", 5), "opponent").status)};
  };
  const std::vector<std::string> first = sendCaught();
  EXPECT_EQ(std::vector(first.begin() + 1, first.end()), std::vector<std::string>({"ok", "200", "200", "200"}));
  // 450 + 100 + 1000 = 1550.
  EXPECT_EQ(player.Coins(), 1550);

  // Only the currency call with an id gets its stored answer. The opponent call has an id too, yet
  // its repeat is refused with 409 like the calls without one.
  const std::vector<std::string> repeated = {first[0], "409", "409", "409", "409"};
  EXPECT_EQ(sendCaught(), repeated) << "its stored answer, at once";
  EXPECT_TRUE(caughtNewGame.Send(UserDataRequest("User/GetUserData")).signedByBackend) << "a refusal like any other";
  // Its answer given up for newer ones, it is ordered to reload.
  const std::vector<std::string> reload = {std::to_string(protocol::kReloadOrder), "409", "409", "409", "409"};
  int newer = 0;
  // 20 newer calls are already more than the 16 answers kept for a caller. Each adds one coin
  // under an id of its own, so newer is also the sum added to the account.
  for (const int between : {20, 200}) {
    for (int call = 0; call < between; ++call) player.Send(AddCurrencies(1, 0), fmt::format("newer {}", newer++));
    EXPECT_EQ(sendCaught(), reload) << "after " << between << " newer calls";
    EXPECT_EQ(player.Coins(), 1550 + newer);
  }
  Restart();
  // The signature is dated 60 seconds after the start and holds for 60 more, so this is the last
  // tick at which it is accepted. The backend must still know the calls here, even after the
  // restart.
  now = signedAt + 60 * kTicksPerSecond;
  EXPECT_EQ(sendCaught(), reload) << "after a restart, at the end of the call's minute";
  now += 1;
  EXPECT_EQ(sendCaught(), std::vector<std::string>(5, "403")) << "past it";
  EXPECT_EQ(player.Coins(), 1550 + newer);
}

TEST_F(ServerEnvelope, AnOutdatedInstallationIsOrderedToReload) {
  Player first = NewPlayer();
  Player second = first;
  second.installation = "second";
  second.Fetch();

  const Reply order = first.Send(AddCurrencies(10, 0), "id");
  EXPECT_EQ(order.Stamp(), -2);
  EXPECT_FALSE(order.Envelope().contains("theObject"));
  EXPECT_TRUE(order.Hashes(""));
  // An outdated installation may still make a General call, which is not answered with an order
  // but says in userDataUpToDate that its data is old.
  const Reply general = first.Send(GeneralData(0, now + kTicksPerDay));
  EXPECT_EQ(general.Stamp(), 0);
  EXPECT_EQ(general.Object()["userDataUpToDate"], false);

  EXPECT_EQ(first.Coins(), 450);
  // Coins() has made this installation the current one again. The refused call did not use up its
  // id, so it is applied now.
  EXPECT_EQ(first.Send(AddCurrencies(10, 0), "id").Object()["currency1"], 460);
}

TEST_F(ServerEnvelope, ManyClientsLoseNoUpdateAndOverdrawNothing) {
  Player player = NewPlayer();
  std::atomic<int> paid = 0;
  {
    // The threads join at the end of this block, so the sums below are read after the last call.
    std::vector<std::jthread> clients;
    for (int client = 0; client < 32; ++client) {
      clients.emplace_back([&] {
        for (int call = 0; call < 4; ++call) {
          EXPECT_EQ(player.Do(AddCurrencies(0, 1)), "ok");
          paid += player.Do(AddCurrencies(-7, 0)) == "ok";
        }
      });
    }
  }
  // The 128 attempts ask for 896 coins of 450, so 64 succeed, which takes 448 and leaves 2. Each
  // thread also adds 4 to currency2, which gives 25 + 128 = 153.
  EXPECT_EQ(paid, 450 / 7);
  EXPECT_EQ(player.Coins(), 450 % 7);
  EXPECT_EQ(player.Fetch()["userCurrencies"]["currency2"], 25 + 32 * 4);
}

TEST_F(ServerFaults, OnlyALostCallIsApplied) {
  Player player = NewPlayer();
  Faults& faults = backend->faults();
  // Inject returns false for an endpoint that does not exist. Known ones may be named with or
  // without their group.
  EXPECT_FALSE(faults.Inject("User/Nothing", Fault::Lose));

  faults.Inject("AddUserCurrencies", Fault::ServerError, 2);
  EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "500");
  EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "500");
  EXPECT_EQ(player.Do(AddCurrencies(1000, 0)), "ok");
  faults.Inject("User/AddUserCurrencies", Fault::Rubbish);
  EXPECT_FALSE(Json::accept(player.Send(AddCurrencies(10, 0)).body));
  faults.Inject("AddUserCurrencies", Fault::Lose);
  EXPECT_EQ(player.Send(AddCurrencies(100, 0)).status, 0);
  // 450 + 1000 + 100: the failed and the garbled calls added nothing, while the lost one was
  // applied without an answer.
  EXPECT_EQ(player.Coins(), 1550);
}

// The game signs each send anew, so what it resends is not the same bytes.
TEST_F(ServerFaults, TheGamesResendOfALostCallGetsItsStoredAnswer) {
  Player player = NewPlayer();
  Faults& faults = backend->faults();
  faults.Inject("AddUserCurrencies", Fault::Lose);
  EXPECT_EQ(player.Send(AddCurrencies(100, 0), "lost").status, 0);
  // The resend finds the stored answer, so the 100 is added once: 450 + 100 = 550.
  EXPECT_EQ(player.Send(AddCurrencies(100, 0), "lost").Object()["currency1"], 550);

  now += kTicksPerDay;
  faults.Inject("GetGeneralData", Fault::Lose);
  EXPECT_EQ(player.Send(GeneralData(0, 0), "told").status, 0);
  EXPECT_TRUE(player.Send(GeneralData(0, 0), "told").Object().contains("dailyListId")) << "applied again, told again";
  EXPECT_EQ(player.Coins(), 550);
}

TEST_F(ServerFaults, AHeldCallWaitsForItsReleaseButNotBeyondAStop) {
  Player player = NewPlayer();
  Faults& faults = backend->faults();
  // The count of 2 covers both calls below, the one that is released and the one that the stop
  // ends.
  faults.Inject("AddUserCurrencies", Fault::Hold, 2);
  const auto add = [player] { return player.Do(AddCurrencies(1, 0)); };

  // Do returns only once the call is answered, so a held call needs a thread of its own.
  auto released = std::async(std::launch::async, add);
  faults.WaitUntilHeld(1);
  // A held call does not count as work, and other calls, such as the one Coins() makes, still get
  // through.
  EXPECT_TRUE(faults.IsIdle());
  EXPECT_EQ(player.Coins(), 450);
  faults.Release();
  // Without this wait the total could be read before the released call is applied.
  faults.WaitUntilIdle();
  EXPECT_EQ(player.Coins(), 451);
  EXPECT_EQ(released.get(), "ok");

  auto stopped = std::async(std::launch::async, add);
  faults.WaitUntilHeld(1);
  backend->Stop();
  // The stop fails the held call with 500 instead of applying it, so the total stays at 451 after
  // the start.
  EXPECT_EQ(stopped.get(), "500");
  backend->Start();
  EXPECT_EQ(player.Coins(), 451);
}

}  // namespace
}  // namespace fk::server
