/*
 * Drives a test server over its request interface to check the general-data call and the daily
 * reward announced in its answer. The general tests compare answers with the loaded content and
 * with the stamp of the account. The reward tests share a fixture whose helper reduces an answer
 * to a short text, and move the shared clock by hand before each call. They cover when a reward is
 * told, for which game day, and when its coins appear on the account.
 */
#include <numeric>
#include <set>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "protocol/formulas.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using protocol::kTicksPerDay;
using protocol::kTicksPerHour;
using protocol::kTicksPerSecond;
using ServerGeneral = ServerTest;

// The first call holds no lists and gets them in full; the second echoes the versions just
// received and gets empty ones. The hashed text shows the difference: a list that differs counts
// as its version and number of items, one that matches as "0,".
TEST_F(ServerGeneral, SendsOnlyTheListsThatDiffer) {
  Sent request = GeneralData(-1, -1);
  const Reply full = Stranger().Send(request);
  Json answer = full.Object();
  EXPECT_TRUE(full.Hashes(fmt::format(
      "{},items[42],{},items[{}],{},items[{}],0.009,0.01,0.01,23", content.monsters.version, content.abilities.version,
      content.abilities.items.size(), content.otherItems.version, content.otherItems.items.size())));
  EXPECT_EQ(answer["challengesVersion"], 1);
  EXPECT_EQ(answer["challengesJSON"], "[]");
  EXPECT_EQ(answer["userDataUpToDate"], false);

  std::vector<int> versions;
  for (const std::string list : {"monsters", "abilities", "otherItems", "items", "recipes", "storeOffers"}) {
    // The list called "items" in the request comes back under "itemDrinksInfo", so its answer key
    // can't be built from its name as the others are.
    versions.push_back(answer[list == "items" ? "itemDrinksInfo" : list + "Info"]["version"]);
    request.object[list + "Version"] = versions.back();
  }
  request.object["challengesVersion"] = 1;
  // The text must name the versions in the order of the loop above, with the challenges last. The
  // daily offers have no place in it, and as their version isn't sent here either, they still
  // arrive in full.
  request.text = fmt::format("{},1", fmt::join(versions, ","));
  const Reply current = Stranger().Send(request);
  answer = current.Object();
  EXPECT_TRUE(current.Hashes("0,,0,,0,,0.009,0.01,0.01,23"));
  EXPECT_EQ(answer["itemCookiesInfo"], Json({{"version", 0}}));
  EXPECT_EQ(answer["dailyOffersInfo"]["items"].size(), content.dailyOffers.items.size());
  EXPECT_EQ(answer["challengesVersion"], 0);
  EXPECT_EQ(answer["drinkSlotPrices"].size(), 7u);
}

TEST_F(ServerGeneral, ServesGoodsAsTypedTexts) {
  const auto goods = [](const std::string& kind, const Json& info) {
    return Json{{"type", "PersistentDataStructures.StoreGoods" + kind}, {"info", info}};
  };
  // Content is read when the server starts, so the edit shows only after the restart below.
  EditContent("daily_offers.json", [&](Json& json) {
    json["items"][0]["items"][0]["getStoreGoods"] =
        goods("Pack", {{"listOfItems", Json::array({goods("Currency1", {{"amount", 5}})})}});
  });
  Restart();

  Json offer = Stranger().Send(GeneralData(-1, -1)).Object()["dailyOffersInfo"]["items"][0]["items"][0];
  const auto unwrap = [](const Json& text) { return Json::parse(text.get<std::string>()); };
  // Each level of typed goods is a JSON text inside the JSON, so three parses are needed to reach
  // the list. The info of the innermost goods is left as text, which is why the expected value
  // passes a string there and not an object.
  EXPECT_EQ(unwrap(unwrap(unwrap(offer["getStoreGoods"])["info"])["listOfItems"]),
            Json::array({goods("Currency1", R"({"amount":5})")}));
  EXPECT_EQ(offer["forStoreGoods"], "");
}

// A game ahead of the account has seen changes that the database lost, as when an older copy of the file was put back.
TEST_F(ServerGeneral, UserDataIsCurrentOnlyAtTheAccountsOwnStamp) {
  const Player player = NewPlayer();
  const Ticks stamp = player.Send(AddCurrencies(1, 0)).Stamp();
  EXPECT_EQ(player.Send(GeneralData(0, stamp)).Object()["userDataUpToDate"], true);
  // A game one stamp behind is an ordinary case and logs nothing. This has to be checked before
  // the call with a later stamp, which does write to the log.
  EXPECT_EQ(player.Send(GeneralData(0, stamp - 1)).Object()["userDataUpToDate"], false);
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("is behind a game")));

  EXPECT_EQ(player.Send(GeneralData(0, stamp + 1)).Object()["userDataUpToDate"], false);
  EXPECT_THAT(log,
              testing::HasSubstr(fmt::format("backend.sqlite is behind a game: the account {}... stands at stamp {}",
                                             player.deviceId.substr(0, 8), stamp)));
  // The log may carry the first eight characters of the device id, but not the whole id.
  EXPECT_THAT(log, testing::Not(testing::HasSubstr(player.deviceId)));
}

TEST_F(ServerGeneral, OpponentsFitTheirLevelAndFollowTheSeed) {
  const auto draw = [&](int level) { return Stranger().Send(Number("General/GetOpponentMonster", level)); };
  const Json first = draw(20).Object();
  std::set<int> species;
  for (const int asked : {1, 1, 1, 1, 1, 1, 1, 1, 3, 25, 99}) {
    // Levels above 25 are served as 25, so asking for 99 must give an opponent whose three skills
    // add up to 25.
    const int level = std::min(asked, 25);
    const Reply reply = draw(asked);
    const Json opponent = reply.Object();
    const Monster& monster = *content.monsters.Find(opponent["monsterId"]);
    species.insert(monster.id);
    EXPECT_LE(monster.generateFromUserLevel, level);
    EXPECT_EQ(opponent["attack"].get<int>() + opponent["defence"].get<int>() + opponent["luck"].get<int>(), level);
    // Health grows from the second level on: at level 3 it is the base plus two increases.
    EXPECT_EQ(opponent["currentHealth"], monster.health + monster.healthIncrease * (level - 1));
    EXPECT_TRUE(reply.Hashes(fmt::format("{},{},{}", monster.id, opponent["displayName"].get<std::string>(),
                                         protocol::GetNeededXPAtLevel(level) + 10)));
  }
  EXPECT_GT(species.size(), 2u);
  EXPECT_EQ(draw(0).status, 400);
  Restart();
  // The restart begins the random sequence anew, so its first draw must equal the first draw of
  // this test, although a dozen others came between them.
  EXPECT_EQ(draw(20).Object(), first);
}

// Each test starts with a new player and the clock at noon UTC, the hour from which the times
// below are counted. The reward is told in one answer and credited by a later call, so the tests
// look at the answer and at the coins separately.
class ServerDailyReward : public ServerTest {
 protected:
  // "list/offer", or "none". From a game that holds every list already, so that the answer is short.
  std::string Ask(const Player& who, Ticks stamp = 0, Ticks zoneOffset = 0, const std::string& requestId = "") {
    Sent sent = GeneralData(0, stamp, zoneOffset);
    const std::pair<const char*, int> lists[] = {
        {"monsters", content.monsters.version},       {"abilities", content.abilities.version},
        {"otherItems", content.otherItems.version},   {"items", content.ingredients.version},
        {"recipes", content.recipes.version},         {"storeOffers", content.storeOffers.version},
        {"dailyOffers", content.dailyOffers.version}, {"challenges", content.challengesVersion}};
    std::vector<int> hashed;
    for (const auto& [list, version] : lists) {
      sent.object[fmt::format("{}Version", list)] = version;
      // The name is a plain character pointer, so it is wrapped to compare the characters and not
      // the addresses. The version of the daily offers is sent but stays out of the hashed text.
      if (std::string_view(list) != "dailyOffers") hashed.push_back(version);
    }
    sent.text = fmt::format("{}", fmt::join(hashed, ","));
    Json answer = who.Send(sent, requestId).Object();
    return answer.contains("dailyListId") ? answer["dailyListId"].dump() + "/" + answer["dailyItemId"].dump() : "none";
  }

  Player player = NewPlayer();
  const int firstReward = content.dailyOffers.items[0].offers[0].goods.currencies.currency1;
};

// Twelve hours after noon UTC it is 02:00 in UTC+2, where the day turns, but only midnight in UTC.
// An offset beyond +14 h counts as +14 h, where it was already 02:00 when the account was made, so
// the next turn is a full day away.
TEST_F(ServerDailyReward, DaysTurnAtTwoInThePlayersZone) {
  now += 12 * kTicksPerHour - 1;
  EXPECT_EQ(Ask(player, 0, 2 * kTicksPerHour), "none");
  now += 1;
  EXPECT_EQ(Ask(player), "none");
  EXPECT_EQ(Ask(player, 0, std::numeric_limits<Ticks>::max()), "none") << "at +14 h the day turned at creation";
  EXPECT_EQ(Ask(player, 0, 2 * kTicksPerHour), "0/0");
  EXPECT_EQ(Ask(player, 0, 2 * kTicksPerHour), "none");
}

// Each call names a zone in which the day has just turned: about a second further west each time.
TEST_F(ServerDailyReward, ComesOnceADayWhateverOffsetsTheCallsName) {
  const auto offsetWhereTheDayTurns = [&] {
    // The offset that makes the local time 02:00: at noon UTC it is 2 - 12 = -10 h. The double
    // remainder keeps the time of day from going negative. Results run from just above -22 h to +2
    // h, hence the clamp further down.
    return 2 * kTicksPerHour - (now % kTicksPerDay + kTicksPerDay) % kTicksPerDay;
  };
  int rewards = 0;
  for (int call = 0; call < 20; ++call) {
    now += 7 * kTicksPerSecond / 10;
    rewards += Ask(player, 0, offsetWhereTheDayTurns()) != "none";
  }
  EXPECT_EQ(rewards, 1) << "in 14 s";

  // Three days of it, a call every 100 minutes, each in the zone where the day turns then or where it is noon.
  rewards = 0;
  // This makes 43 calls, just under 72 hours. Ten hours past the turn is noon, so even calls name
  // a zone at midday and odd ones a zone at the turn, as far as -14 h allows.
  for (int call = 0; call < 3 * 24 * 60 / 100; ++call) {
    now += 100 * 60 * kTicksPerSecond;
    const Ticks offset = call % 2 ? offsetWhereTheDayTurns() : offsetWhereTheDayTurns() + 10 * kTicksPerHour;
    rewards += Ask(player, 0, std::clamp(offset, -14 * kTicksPerHour, 14 * kTicksPerHour)) != "none";
  }
  EXPECT_LE(rewards, 3);
  EXPECT_GE(rewards, 2);
}

TEST_F(ServerDailyReward, ATravellerGetsOneADayAndOneWhoStaysAtEveryTurnOfTheDay) {
  const Ticks start = now;
  const auto at = [&](int day, int hour, int zoneHours) {
    // Turns a local hour into the clock, which started at noon UTC: day 1 at 03:00 in UTC+2 is 24
    // + 3 - 2 - 12 = 13 hours after the start. The clock is set and not advanced, so calls must be
    // listed in order of real time.
    now = start + day * kTicksPerDay + (hour - zoneHours - 12) * kTicksPerHour;
    return Ask(player, 0, zoneHours * kTicksPerHour) != "none";
  };
  // At home, in UTC+2: early in the morning, before and after two, are two game days, as they always were.
  EXPECT_FALSE(at(0, 20, 2));
  EXPECT_TRUE(at(1, 3, 2));
  // At 01:00 it is still game day 2, and two hours later game day 3, so both calls bring a reward.
  EXPECT_TRUE(at(3, 1, 2));
  EXPECT_TRUE(at(3, 3, 2));
  EXPECT_FALSE(at(3, 23, 2));
  // West to UTC-5, playing at ten each morning.
  EXPECT_TRUE(at(5, 10, -5));
  EXPECT_TRUE(at(6, 10, -5));
  EXPECT_FALSE(at(6, 12, -5));
  EXPECT_TRUE(at(7, 10, -5));
  // East to UTC+11: that day's reward comes in the evening, and then one each game day again.
  EXPECT_FALSE(at(8, 10, 11));
  // Ten in the morning here is only 8 hours after the last reward in UTC-5, and this call 14 hours
  // after it. The one at 22:00 comes after 20 hours and succeeds.
  EXPECT_FALSE(at(8, 16, 11));
  EXPECT_TRUE(at(8, 22, 11));
  EXPECT_TRUE(at(9, 22, 11));
  EXPECT_TRUE(at(10, 9, 11));
}

// Twenty days of a call every hour, and one a tick before each turn of the day besides, by players who name
// zones in ways that might gain a day: none gets more than 21, and one who stays gets one each game day.
TEST_F(ServerDailyReward, NoPatternOfZonesGetsMoreThanOneWhoStays) {
  constexpr Ticks kStep = kTicksPerHour;
  constexpr Ticks kTurn = 2 * kTicksPerHour;
  const auto localTime = [&](Ticks zone) { return (now + zone) % kTicksPerDay; };
  // Where it is 01:52 now.
  const auto justBeforeTheTurn = [&] {
    // Eight minutes before the turn, brought into the range above -12 h up to +12 h. At noon UTC
    // the remainder is 13:52, which becomes -10:08.
    const Ticks zone = ((kTurn - 8 * 60 * kTicksPerSecond - now) % kTicksPerDay + kTicksPerDay) % kTicksPerDay;
    return zone > 12 * kTicksPerHour ? zone - kTicksPerDay : zone;
  };
  Ticks lastMove = 0;
  const std::pair<const char*, std::function<Ticks(int call, Ticks zone)>> patterns[] = {
      {"stays in UTC+2", [](int, Ticks zone) { return zone; }},
      {"spends half of each day in UTC and half in UTC+12",
       [](int call, Ticks) { return call / 12 % 2 * 12 * kTicksPerHour; }},
      {"moves every 48 hours, at the turn of the day, to a zone where it is 01:52",
       [&](int, Ticks zone) {
         // The window is one step wide, so with hourly calls just one a day falls into it. The
         // second bound on the time since the last move keeps the player in place over the turn
         // between.
         if (localTime(zone) < kTurn || localTime(zone) >= kTurn + kStep || now - lastMove < 47 * kTicksPerHour) {
           return zone;
         }
         lastMove = now.load();
         return justBeforeTheTurn();
       }},
      {"names at each call a zone where it is 01:52", [&](int, Ticks) { return justBeforeTheTurn(); }}};

  for (const auto& [name, zoneOf] : patterns) {
    const Player who = NewPlayer();
    const Ticks start = now;
    Ticks zone = 2 * kTicksPerHour;
    // The game day, in the zone of the call, of each reward.
    std::vector<Ticks> days;
    const auto ask = [&] {
      if (Ask(who, 0, zone) != "none") days.push_back((now + zone - kTurn) / kTicksPerDay - start / kTicksPerDay);
    };
    for (int call = 0; now <= start + 20 * kTicksPerDay; ++call, now += kStep) {
      zone = zoneOf(call, zone);
      if (localTime(zone) == kTurn) {
        // Asks in the last tick of the old game day too, then puts the clock back on the hour so
        // that the steps stay whole.
        now -= 1;
        ask();
        now += 1;
      }
      ask();
    }
    EXPECT_LE(days.size(), 21u) << name << " got " << days.size();
    if (name == patterns[0].first) {
      // Only the player who stays has fixed days to expect: starting at noon UTC, twenty turns
      // fall within the twenty days, numbered 1 to 20.
      std::vector<Ticks> eachDay(20);
      std::iota(eachDay.begin(), eachDay.end(), 1);
      EXPECT_EQ(days, eachDay) << name;
    }
  }
}

// Skipped days don't skip offers: the clock moves on by one, two or three days, yet the next offer
// in line comes each time. Step 9 gives "1/2", and the step after the last offer gives "0/0"
// again.
TEST_F(ServerDailyReward, WalksThroughEveryListAndRoundAgain) {
  const int days = 7 * std::ssize(content.dailyOffers.items);
  for (int day = 0; day <= days; ++day) {
    now += (1 + day % 3) * kTicksPerDay;
    EXPECT_EQ(Ask(player), fmt::format("{}/{}", day % days / 7, day % 7));
  }
}

TEST_F(ServerDailyReward, IsCreditedAfterAFetch) {
  const Ticks stamp = player.Send(AddCurrencies(0, 1)).Stamp();
  now += kTicksPerDay;
  EXPECT_EQ(player.Send(GeneralData(0, stamp)).Object()["userDataUpToDate"], true);
  const Reply fetch = player.Send(UserDataRequest("User/GetUserData"));
  EXPECT_EQ(fetch.Object()["userCurrencies"]["currency1"], 450);
  // The fetch that follows the announcement still shows the old coins and the old stamp; the
  // reward is seen from the next reading on, and a second reading shows that it was added once.
  EXPECT_EQ(fetch.Stamp(), stamp);
  EXPECT_EQ(player.Coins(), 450 + firstReward);
  EXPECT_EQ(player.Coins(), 450 + firstReward);
}

TEST_F(ServerDailyReward, IsCreditedBeforeARefusalOrAResend) {
  const Player resender = NewPlayer();
  const Ticks resenderStamp = resender.Send(AddCurrencies(0, 1), "id").Stamp();
  const Ticks playerStamp = player.Send(UserDataRequest("User/GetUserData")).Stamp();
  now += kTicksPerDay;
  Ask(player, playerStamp);
  Ask(resender, resenderStamp);
  // The spending is refused, yet the coins in the answer already include the reward. The resend
  // under the same id below must show it too, not the amount from before.
  EXPECT_EQ(player.Send(AddCurrencies(0, -99)).Object()["currency1"], 450 + firstReward);
  EXPECT_EQ(player.Coins(), 450 + firstReward);
  EXPECT_EQ(resender.Send(AddCurrencies(0, 1), "id").Object()["currency1"], 450 + firstReward);
}

// A client that is behind fetches its user data before it adds the reward. A call of its that overtakes the fetch,
// as a purchase made while the game reloads, must not hold the reward, or the fetch would, and the client add it again.
TEST_F(ServerDailyReward, WaitsForTheFetchOfAClientThatIsBehind) {
  now += kTicksPerDay;
  EXPECT_EQ(Ask(player), "0/0");
  EXPECT_EQ(player.Send(AddCurrencies(0, 1)).Object()["currency1"], 450);
  EXPECT_EQ(player.Send(UserDataRequest("User/GetUserData")).Object()["userCurrencies"]["currency1"], 450);
  EXPECT_EQ(player.Coins(), 450 + firstReward) << "credited once fetched";
}

TEST_F(ServerDailyReward, IsToldAgainToAResendOfTheCallThatToldOfIt) {
  now += kTicksPerDay;
  EXPECT_EQ(Ask(player, 0, 0, "lost"), "0/0");
  EXPECT_EQ(Ask(player, 0, 0, "lost"), "0/0") << "the first answer may never have arrived";
  // A call under a new id shows that the client has moved on, so the reward is no longer repeated,
  // even to the old id.
  EXPECT_EQ(Ask(player, 0, 0, "next"), "none");
  EXPECT_EQ(Ask(player, 0, 0, "lost"), "none") << "credited by then";
  EXPECT_EQ(player.Coins(), 450 + firstReward);
}

TEST_F(ServerDailyReward, WaitsForAClientThatWillReadIt) {
  Player withoutMonster = Stranger();
  withoutMonster.Fetch();
  now += kTicksPerDay;
  EXPECT_EQ(Ask(withoutMonster), "none");
  EXPECT_EQ(Ask(player, -1), "none");
  for (const auto& [key, value] : {std::pair{"min_client_version", "24"}, {"blocking_message", "Closed"}}) {
    ASSERT_TRUE(options.settings.Set(key, value));
    Restart();
    EXPECT_EQ(Ask(player), "none") << key;
    // Cleared in each round so that the second setting is tried without the first; the restart
    // after the loop then runs with neither.
    options.settings = {};
  }
  Restart();
  // None of the calls above used up the reward: it is still the first offer of the first list.
  EXPECT_EQ(Ask(player), "0/0");
  Ask(player, -1);
  EXPECT_EQ(player.Coins(), 450) << "a clock resync credits nothing";
}

}  // namespace
}  // namespace fk::server
