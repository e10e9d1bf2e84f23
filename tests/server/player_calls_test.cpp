/*
 * Calls the server's User endpoints the way the game does and checks both the answer and what the
 * account holds afterwards. Small builders pair a JSON object with a text that spells out the same
 * arguments, so a test that edits one by hand has to edit the other as well. The fixture sends
 * lists of such calls for a fresh account and compares the account before and after every refusal.
 * Expected numbers come from the loaded content pack where possible, and otherwise from a new
 * account's 450 coins, 25 of the second currency and 2 monster slots. Time stands in a shared
 * clock that tests move forward themselves.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "protocol/formulas.h"
#include "server/database.h"
#include "server/storage.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using protocol::kTicksPerDay;
using protocol::kTicksPerSecond;

// Large enough that an offer paid in currencies is not refused for its price, which leaves only
// the limit under test to decide.
constexpr int kRich = 1'000'000;

Sent Update(const Json& members) { return UserDataRequest("User/UpdateUserData", members); }
Sent Discover(int id) { return {"User/AddUserDiscoveredMonster", {{"monsterId", id}}, std::to_string(id)}; }
Sent First(int id) {
  return {"User/AddFirstUserOwnedMonster", {{"Item1", id}, {"Item2", ""}}, fmt::format("({}, )", id)};
}

// The stack's order is type, id, amount, but the object wants the id first. The text carries only
// the number of stacks: two of them give "0,items[2]", whatever they hold.
Sent Find(const std::vector<ItemStack>& stacks) {
  Json items = Json::array();
  for (const auto& [type, id, count] : stacks) items.push_back({{"Item1", id}, {"Item2", type}, {"Item3", count}});
  return {"User/AddConsumableItems", {{"version", 0}, {"items", items}}, fmt::format("0,items[{}]", items.size())};
}

Sent Craft(int id, bool buy) {
  return {
      "User/CraftItemFromRecipe", {{"Item1", id}, {"Item2", buy}}, fmt::format("({}, {})", id, buy ? "True" : "False")};
}

// Currency 0 means that the item must come from the account's own stock, while 1 or 2 names the
// balance to pay from when there is none. Without a monster, Item4 is left out altogether and the
// text ends in an empty field, as in "(1, 2, 0, )" for id 1, type 2.
Sent Use(int type, int id, int currency, int monsterId = 0, Ticks time = 0) {
  Json object = {{"Item1", id}, {"Item2", type}, {"Item3", currency}};
  if (monsterId) object["Item4"] = {{"Item1", monsterId}, {"Item2", time}};
  return {
      "User/UseConsumableItem", object,
      fmt::format("({}, {}, {}, {})", id, type, currency, monsterId ? fmt::format("({}, {})", monsterId, time) : "")};
}

// GoogleTest builds a new fixture for each test, so accounts and balances do not carry over from
// one test to the next.
class ServerCalls : public ServerTest {
 protected:
  // Makes the calls in order. Whatever is not accepted must leave the account as it was.
  void Expect(std::initializer_list<std::pair<Sent, std::string>> steps) {
    for (const auto& [sent, word] : steps) {
      SCOPED_TRACE(sent.endpoint + " " + sent.object.dump());
      const Json before = player.Fetch();
      EXPECT_EQ(player.Do(sent), word);
      // The prefix decides, so "ok but with limit" counts as accepted and may change the account,
      // while "refused with limit" may not.
      if (!word.starts_with("ok")) EXPECT_EQ(player.Fetch(), before);
    }
  }

  Json Info() { return player.Fetch()["userInfo"]; }
  Json FirstMonster() { return player.Fetch()["userOwnedMonsters"][0]; }

  // Returns the first match in the pack's order, as a reference into the content, so it must not
  // outlive that content. With no match it throws, so that a changed pack fails the test instead
  // of letting it pass without checking anything.
  const Offer& OfferWhere(const std::function<bool(const Offer&)>& wanted) {
    for (const OfferList& list : content.storeOffers.items) {
      if (const auto found = std::ranges::find_if(list.offers, wanted); found != list.offers.end()) return *found;
    }
    throw std::runtime_error("the pack has no such offer");
  }

  Player player = NewPlayer();
};

TEST_F(ServerCalls, ANewAccountHoldsWhatTheTutorialNeeds) {
  // The region is set before the restart so that the new server starts with it. The refused value
  // must not replace it, which the check for "Asia" further down shows.
  ASSERT_TRUE(options.settings.Set("region", "Asia"));
  EXPECT_THROW(options.settings.Set("region", "Atlantis"), std::invalid_argument);
  Restart();
  Player newcomer = Stranger();
  newcomer.deviceId = "unknown";
  const Reply reply = newcomer.Send(UserDataRequest("User/GetUserData"));
  Json data = reply.Object();
  // The server has answered the id "unknown" with one of its own, and later calls reach the new
  // account only if the player takes that id over.
  newcomer.deviceId = data["userInfo"]["deviceId"];

  EXPECT_THAT(newcomer.deviceId, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_NE(newcomer.deviceId, player.deviceId) << "ids do not follow the seed";
  EXPECT_TRUE(reply.Hashes(newcomer.deviceId + ",,2,4,4,0,450,25"));
  EXPECT_EQ(reply.Stamp(), now);
  EXPECT_EQ(data["userInfo"]["region"], "Asia");
  EXPECT_EQ(data["userInfo"]["storeOffers_maxPurchases"], "{}");
  EXPECT_EQ(data["userDiscoveredMonsters"], Json::parse(R"([{"monsterId":1},{"monsterId":13},{"monsterId":14}])"));
  EXPECT_EQ(data["userOwnedMonsters"], Json::array());
  EXPECT_EQ(data["userOwnedItemDrinks"], Json::parse(R"([{"itemId":1,"count":1}])"));
  EXPECT_EQ(data["userChallenges"]["challengesVersion"], -1);
  // Crafting without buying succeeds only if the starting ingredients cover the recipe. The empty
  // list afterwards shows that they cover it exactly, and that a used-up ingredient leaves the
  // list instead of staying with a count of 0.
  EXPECT_EQ(newcomer.Do(Craft(content.TutorialRecipe()->id, false)), "ok");
  EXPECT_EQ(newcomer.Fetch()["userOwnedItemIngredients"], Json::array());
}

TEST_F(ServerCalls, AnExternalIdBelongsToOneAccountAndFindsIt) {
  Player other = Stranger();
  other.Fetch({{"googlePlayId", "theirs"}});
  // An account may repeat its own sign-in id but neither take another account's nor swap its own
  // for a new one. In both refused calls one of the two ids would be free, and it must not be
  // stored either.
  Expect({{Update({{"facebookId", "mine"}, {"displayName", "Žaidėjas"}, {"email", "a@example.org"}}), "ok"},
          {Update({{"facebookId", "mine"}, {"displayName", ""}}), "ok"},
          {Update({{"facebookId", "second"}, {"googlePlayId", "theirs"}}), "already assigned to another"},
          {Update({{"facebookId", "second"}, {"gameCenterId", "free"}}), "already assigned another"},
          {Update({{"tutorialProgress", 1}}), "ok"},
          {Update({{"tutorialProgress", 16}, {"tosTimestamp", now + 1}}), "ok"}});

  // The two ids point to different accounts, and the Facebook one wins: the caller ends up with
  // the first player's device id. The name "X" does not replace the stored one, an empty name sent
  // earlier did not clear it, and progress 1 and 16 combine to 17.
  Json info = other.Fetch({{"facebookId", "mine"}, {"googlePlayId", "theirs"}, {"displayName", "X"}})["userInfo"];
  EXPECT_EQ(other.deviceId, player.deviceId);
  EXPECT_EQ(info["displayName"], "Žaidėjas");
  EXPECT_EQ(info["tutorialProgress"], 17);
  EXPECT_EQ(info["tosTimestamp"], now + 1);
  // The other account's id is not moved over to the one that was found, and the e-mail address,
  // though accepted earlier, is not handed out.
  EXPECT_FALSE(info.contains("googlePlayId") || info.contains("gameCenterId") || info.contains("email"));
}

TEST_F(ServerCalls, BalancesStayBetweenZeroAndTheLimit) {
  // When both balances fall short, the second currency is the one reported. A change is applied
  // whole or not at all, so the 5 in the second call is not kept. The largest int added to 450
  // would overflow and is refused, while going down to exactly 0 is allowed.
  Expect({{AddCurrencies(-451, -26), "not enough hard"},
          {AddCurrencies(-451, 5), "not enough"},
          {AddCurrencies(std::numeric_limits<int>::max(), 0), "400"},
          {{"User/AddUserCurrencies", {{"currency1", 1}, {"currency2", 1}}, "1,1,"}, "400"},
          {AddCurrencies(-450, -25), "ok"},
          {Buy("other", 2), "not enough"},
          {Number("User/SetRated", 43), "400"},
          {Number("User/SetRated", 0), "ok"},
          {Number("User/SetRated", 0), "already rated"},
          {Buy("other", 2), "ok"}});
  // The balance was 0 before the rating, so the 250 is the reward, paid once. The refused rating
  // with 43 must not use it up.
  EXPECT_EQ(player.Coins(), 250 - content.otherItems.Find(2)->priceCurrency1);

  player = NewPlayer();
  Expect({{Number("User/SetRated", 17), "ok"}});
  // A new account has discovered three monsters, so index 3 is the one that the rating added.
  EXPECT_EQ(player.Fetch()["userDiscoveredMonsters"][3]["monsterId"], 17);
}

TEST_F(ServerCalls, FightsAreCounted) {
  // Types 2 and 3 appear in the text by name. Type 4 has no name there, so it is written as a
  // number, and that call is refused and counted in neither total.
  const auto fight = [](bool won, int type, const char* text) {
    return Sent{"User/EndFight", {{"playerWon", won}, {"fightType", type}}, text};
  };
  Expect({{fight(true, 2, "True,GPSPOISpot"), "ok"},
          {fight(false, 3, "False,RandomPlayer"), "ok"},
          {fight(true, 4, "True,4"), "400"}});
  EXPECT_EQ(Info()["totalFights"], 2);
  EXPECT_EQ(Info()["totalWonFights"], 1);
}

TEST_F(ServerCalls, ChallengeStateIsStoredAsSent) {
  Sent sync{"User/UpdateChallenges",
            {{"challengesVersion", 2},
             {"prevUpdateTimestamp", 0},
             {"challengesId", "[1,2]"},
             {"challengesProgress", "not JSON"},
             {"activeChallengesId", "[2]"},
             {"activeChallengesProgress", "[{}]"},
             {"randomChallengeCountUpdateTimestamp", 1}},
            "2,0,[2],[{}]"};
  const Ticks toppedUp = now;
  const Ticks firstStamp = player.Send(sync).Stamp();
  // The first call sent 1 for this member, but the server stored its own time. Leaving the member
  // out of the second call must keep that stored time.
  sync.object.erase("randomChallengeCountUpdateTimestamp");
  const Reply second = player.Send(sync);

  // The test does not move the clock between the two calls, so the server itself has to make the
  // later stamp larger.
  EXPECT_GT(second.Stamp(), firstStamp);
  EXPECT_TRUE(second.Hashes(fmt::format("2,{},[2],[{{}}]", second.Stamp())));
  EXPECT_EQ(second.Object()["randomChallengeCountUpdateTimestamp"], toppedUp);
  EXPECT_EQ(second.Object()["challengesProgress"], "not JSON");
  EXPECT_EQ(player.Fetch()["userChallenges"], second.Object());
}

TEST_F(ServerCalls, TextsAreKeptUpToTheLengthThatTheGameSends) {
  constexpr std::size_t kLongestText = 16 * 1024;
  // The text is built after the field is replaced, so it still matches the object when one of the
  // two active fields is the long one.
  const auto sync = [](const char* field, const std::string& text) {
    Json object = {{"challengesVersion", 2},     {"prevUpdateTimestamp", 0},   {"challengesId", "[]"},
                   {"challengesProgress", "[]"}, {"activeChallengesId", "[]"}, {"activeChallengesProgress", "[]"}};
    object[field] = text;
    return Sent{"User/UpdateChallenges", object,
                fmt::format("2,0,{},{}", object["activeChallengesId"].get<std::string>(),
                            object["activeChallengesProgress"].get<std::string>())};
  };
  for (const char* field : {"challengesId", "challengesProgress", "activeChallengesId", "activeChallengesProgress"}) {
    const Json before = player.Fetch();
    EXPECT_EQ(player.Send(sync(field, std::string(kLongestText + 1, '1'))).status, 400) << field;
    EXPECT_EQ(player.Fetch(), before) << field;
    const Json kept = player.Send(sync(field, std::string(kLongestText, '1'))).Object()[field];
    EXPECT_EQ(kept.get<std::string>().size(), kLongestText) << field;
  }

  std::string longestName;
  // The letter takes two bytes in UTF-8, so the name is 50 letters in 100 bytes. The added x makes
  // 51 letters and 101 bytes, which is refused for an existing account and for a new one alike.
  for (int letter = 0; letter < 50; ++letter) longestName += "ž";
  Expect({{Update({{"displayName", longestName + "x"}}), "400"}, {Update({{"displayName", longestName}}), "ok"}});
  EXPECT_EQ(Info()["displayName"], longestName);
  EXPECT_EQ(Stranger().Send(UserDataRequest("User/GetUserData", {{"displayName", longestName + "x"}})).status, 400);
}

// Each is refused past its limit, with nothing kept, and kept at it. The game's own are far shorter.
TEST_F(ServerCalls, IdsAddressesAndTheRegionAreKeptUpToALimit) {
  const auto text = [](std::size_t bytes) { return std::string(bytes, '7'); };
  // Gives back a function instead of a value, because the account has to be read after the call
  // that changes it.
  const auto kept = [this](const char* member) { return [this, member] { return Info()[member]; }; };
  const auto update = [this, text](const char* member) {
    return [this, text, member](std::size_t bytes) { return player.Send(Update({{member, text(bytes)}})); };
  };
  // Works on a copy, so that the long installation id does not stay with the player that the later
  // cases use.
  const auto installation = [this, text](std::size_t bytes) {
    Player other = player;
    other.installation = text(bytes);
    return other.Send(UserDataRequest("User/GetUserData"));
  };
  const auto device = [this, text](std::size_t bytes) {
    Player other = Stranger();
    other.deviceId = text(bytes);
    return other.Send(UserDataRequest("User/GetUserData"));
  };
  const auto request = [this, text](std::size_t bytes) { return player.Send(AddCurrencies(1, 0), text(bytes)); };
  // A null value marks cases where nothing is read back, and the loop then checks only the status.
  const auto none = [] { return Json(); };

  const std::tuple<std::size_t, const char*, std::function<Reply(std::size_t)>, std::function<Json()>> cases[] = {
      {32, "the region is too long", update("region"), kept("region")},
      {128, "a sign-in id is too long", update("facebookId"), kept("facebookId")},
      {128, "a sign-in id is too long", update("googlePlayId"), kept("googlePlayId")},
      {128, "a sign-in id is too long", update("gameCenterId"), kept("gameCenterId")},
      {254, "an e-mail address is too long", update("email"), none},
      {254, "an e-mail address is too long", update("email2"), none},
      {64, "the installation id is too long", installation, none},
      {64, "the device id is too long", device, none},
      {64, "the request id is too long", request, none}};
  for (const auto& [limit, reason, send, read] : cases) {
    SCOPED_TRACE(reason);
    // The value past the limit goes first, so the comparison would show any part of it that was
    // kept. The value at the limit is then really stored, and later cases run on the account as
    // changed.
    const Json before = player.Fetch();
    const Reply refused = send(limit + 1);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, reason);
    EXPECT_EQ(player.Fetch(), before);
    EXPECT_EQ(send(limit).status, 200);
    if (const Json value = read(); !value.is_null()) EXPECT_EQ(value, text(limit));
  }
  EXPECT_EQ(Stranger().Send(UserDataRequest("User/GetUserData", {{"googlePlayId", text(129)}})).status, 400);
}

TEST_F(ServerCalls, ANameWithAControlCharacterIsRefusedWhereverItIsGiven) {
  // The NUL is built by count, since a plain literal would end at it and give an empty name. The
  // last one is a control character beyond ASCII, which takes two bytes in UTF-8, so looking for
  // single low bytes would miss it.
  for (const std::string& name :
       {std::string(1, '\0'), std::string("Sir\tTrunkle"), std::string("Bo\x7f"), std::string("\u0085Bo")}) {
    Sent first = First(1);
    first.object["Item2"] = name;
    first.text = fmt::format("(1, {})", name);
    Expect({{Update({{"displayName", name}}), "400"},
            {first, "400"},
            {MonsterUpdate(1, {{"displayName", name}}), "400"},
            {Buy("monster", 13, name), "400"}});
  }
  // Letters outside ASCII must still pass. The second one is the bytes C4 8D, and 8D taken alone
  // would look like a control code, so the check has to work on whole characters.
  Expect({{Update({{"displayName", "Ščiūtė Ünal"}}), "ok"}});
}

TEST_F(ServerCalls, MonstersAreHiredIntoFreeSlotsAndReleased) {
  std::string longestName;
  for (int letter = 0; letter < 50; ++letter) longestName += "ž";
  // The player already owns monster 1, so choosing it again is accepted but another first monster
  // is not. With 13 bought both slots are taken, and 17 is refused for room although it is
  // discovered. Releasing 14, which was never owned, is answered "ok". With 2 slots at the start,
  // 40 more fit under the cap and 41 do not.
  Expect({{First(1), "ok"},
          {First(13), "already owned"},
          {First(2), "400"},
          {Number("User/RemoveUserOwnedMonster", 1), "last monster"},
          {Buy("monster", 43), "400"},
          {Buy("monster", 17), "not discovered"},
          {Buy("monster", 1), "already owned"},
          {Buy("monster", 13, longestName + "x"), "400"},
          {Buy("monster", 13, longestName), "ok"},
          {Discover(17), "ok"},
          {Discover(17), "ok"},
          {Buy("monster", 17), "no slots"},
          {Number("User/RemoveUserOwnedMonster", 14), "ok"},
          {Number("User/RemoveUserOwnedMonster", 1), "ok"},
          {Number("User/AddSlots", 0), "400"},
          {Number("User/AddSlots", 41), "not available"},
          {Number("User/AddSlots", 40), "ok"}});

  const Monster& bo = *content.monsters.Find(13);
  EXPECT_EQ(player.Coins(), 450 - bo.priceCurrency1);
  // Three from the start plus 17, which was reported twice but is listed once.
  EXPECT_EQ(player.Fetch()["userDiscoveredMonsters"].size(), 4u);
  EXPECT_EQ(FirstMonster()["displayName"], longestName);
  EXPECT_EQ(FirstMonster()["currentHealth"], bo.health);
  // Health is dated a day back, so that the first report from a fight counts as newer than the
  // purchase.
  EXPECT_EQ(FirstMonster()["currentHealthSetTime"], protocol::IsoTimeText(now - kTicksPerDay));
}

TEST_F(ServerCalls, SlotsStopAtTheCapAndAnAccountWithMoreKeepsThem) {
  // More than one slot is asked for so that the offer can fail by a part of its goods: an account
  // with a single free slot must not get half of them. The slots added next leave room for exactly
  // this offer.
  const Offer& offer = OfferWhere([](auto& o) { return o.goods.monsterSlots > 1 && o.payment == Payment::Currencies; });
  Expect({{AddCurrencies(kRich, kRich), "ok"},
          {Number("User/AddSlots", protocol::kMaxMonsterSlots - 2 - offer.goods.monsterSlots), "ok"},
          {Buy("storeOffer", offer.id), "ok"},
          {Number("User/AddSlots", 1), "not available"}});
  EXPECT_EQ(Info()["monsterSlots"], protocol::kMaxMonsterSlots);

  // An account that got more before there was a cap keeps them, and is sold no more.
  Database(options.dataFolder / Storage::kFileName)
      .Run("UPDATE accounts SET state = json_set(state, '$.info.monsterSlots', 45)");
  // There is no restart after the direct change to the database, so the server has to read the
  // account from there for this call.
  Expect({{Buy("storeOffer", offer.id), "slots full"}});
  EXPECT_EQ(Info()["monsterSlots"], 45);
}

// Every offer of slots or of cookies or drinks, with the slots or the stacks empty (as a new account has them), one
// short of full and full: either all of the goods arrive and the price is paid, or nothing changes, and a purchase
// token or advert id stays unused, so that the purchase can still be delivered where there is room.
TEST_F(ServerCalls, AnOfferIsSoldOnlyWhenAllOfItFits) {
  constexpr std::array kFills{"new", "one short of full", "full"};
  int tried = 0;
  for (const OfferList& list : content.storeOffers.items) {
    for (const Offer& offer : list.offers) {
      std::vector<ItemStack> stacks;
      for (const ItemStack& item : offer.goods.items) {
        // Ingredients are left out because their number is not bound by the stack capacity.
        if (item.itemType != kIngredient) stacks.push_back(item);
      }
      // Such an offer cannot fail for lack of room, so there is nothing to try.
      if (offer.goods.monsterSlots == 0 && stacks.empty()) continue;
      for (int fill = 0; fill < std::ssize(kFills); ++fill) {
        SCOPED_TRACE(fmt::format("offer {}, {}", offer.id, kFills[fill]));
        player = NewPlayer();
        Expect({{AddCurrencies(kRich, kRich), "ok"}});
        if (fill > 0) {
          Expect({{Number("User/AddSlots", protocol::kMaxMonsterSlots - 2 - (fill == 1 ? 1 : 0)), "ok"}});
          std::vector<ItemStack> topUp;
          for (const ItemStack& item : stacks) {
            // Sends only the difference to what is held, since a new account already has one drink
            // of id 1. Sending the full amount would overshoot the count that the case is named
            // after.
            const int wanted = protocol::kStackCapacity - (fill == 1 ? 1 : 0);
            topUp.push_back({item.itemType, item.itemId, wanted - player.Count(item.itemType, item.itemId)});
          }
          Expect({{Find(topUp), "ok"}});
        }
        const int slots = Info()["monsterSlots"];
        const bool slotsFit = slots + offer.goods.monsterSlots <= protocol::kMaxMonsterSlots;
        std::vector<int> counts;
        bool stacksFit = true;
        for (const ItemStack& item : stacks) {
          counts.push_back(player.Count(item.itemType, item.itemId));
          stacksFit = stacksFit && counts.back() + item.amount <= protocol::kStackCapacity;
        }
        // A proof counts across all accounts, so every offer and fill needs its own, or a later
        // case would be answered "redeemed".
        const std::string proof =
            offer.payment == Payment::Currencies ? "" : fmt::format("proof-{}-{}", offer.id, fill);
        const int coins = player.Coins();

        if (!slotsFit || !stacksFit) {
          // Slots are checked before stacks, so "slots full" is the answer when neither has room.
          Expect({{Buy("storeOffer", offer.id, proof), slotsFit ? "stack full" : "slots full"}});
          // A fresh account has room, so its success with the same proof shows that the refusal
          // did not spend it.
          if (!proof.empty()) EXPECT_EQ(NewPlayer().Do(Buy("storeOffer", offer.id, proof)), "ok");
          continue;
        }
        EXPECT_EQ(player.Do(Buy("storeOffer", offer.id, proof)), "ok");
        EXPECT_EQ(Info()["monsterSlots"], slots + offer.goods.monsterSlots);
        for (std::size_t i = 0; i < stacks.size(); ++i) {
          EXPECT_EQ(player.Count(stacks[i].itemType, stacks[i].itemId), counts[i] + stacks[i].amount);
        }
        EXPECT_EQ(player.Coins(), coins - offer.price.currency1 + offer.goods.currencies.currency1);
        ++tried;
      }
    }
  }
  // The pack has both kinds of offer, and some of each fit.
  EXPECT_GE(tried, 2);
}

TEST_F(ServerCalls, StatPointsComeWithLevels) {
  // Level 3 starts at 460 experience and gives two points, one for each level after the first. The
  // refused 459 is not kept, or the next call would end at 919. Stats are sent as totals, not as
  // additions: attack 2 uses both points, and attack 1 with luck 1 spreads them anew. A negative
  // stat is refused even where the sum would come out at 0.
  Expect({{MonsterUpdate(13, {{"addExperience", 1}}), "not owned"},
          {MonsterUpdate(1, {{"addExperience", -1}}), "400"},
          {MonsterUpdate(1, {{"attack", -1}, {"luck", 1}}), "400"},
          {MonsterUpdate(1, {{"addExperience", 459}, {"attack", 2}}), "invalid stats"},
          {MonsterUpdate(1, {{"addExperience", 460}, {"attack", 2}, {"displayName", ""}}), "ok"},
          {MonsterUpdate(1, {{"luck", 1}}), "invalid stats"},
          {MonsterUpdate(1, {{"attack", 1}, {"luck", 1}, {"companionId", 3}}), "ok"},
          {MonsterUpdate(1, {{"addExperience", std::numeric_limits<int>::max()}}), "400"}});
  EXPECT_EQ(Info()["maxMonsterLevel"], 3);
  EXPECT_EQ(Info()["totalUserXp"], 460);
  EXPECT_EQ(FirstMonster()["attack"], 1);
  EXPECT_EQ(FirstMonster()["displayName"], "");
  // The companion sent along with an accepted update is not stored.
  EXPECT_EQ(FirstMonster()["companionId"], -1);
}

TEST_F(ServerCalls, AnAbilityMustBeUnlockedNewAndPaidFor) {
  const Monster& trunkle = *content.monsters.Find(1);
  constexpr int kFear = 2;
  // An ability open from level 1 is picked so that the answer "locked" cannot come from the
  // ability's own level.
  const auto foreign = std::ranges::find_if(content.abilities.items, [&](const Ability& ability) {
    return ability.type == kFear && ability.availableFromLevel == 1;
  });
  ASSERT_NE(foreign, content.abilities.items.end());
  Expect({{MonsterUpdate(1, {{"ability2", 9999}}), "400"},
          {MonsterUpdate(1, {{"addExperience", 12569}, {"ability2", foreign->id}}), "locked"},
          {MonsterUpdate(1, {{"addExperience", 12579}}), "ok"},
          {MonsterUpdate(1, {{"ability2", trunkle.ability1}}), "already used"},
          {MonsterUpdate(1, {{"ability2", foreign->id}, {"ability3", foreign->id}}), "already used"},
          {MonsterUpdate(1, {{"ability2", foreign->id}}), "ok"},
          {AddCurrencies(trunkle.priceCurrency1 - 450, 0), "ok"},
          {MonsterUpdate(1, {{"ability3", trunkle.ability2}}), "not enough"}});
  // From 450, the first ability takes the monster's own price, and the call after it adds that
  // price less 450, which comes to exactly 0. The refused third ability therefore meets an empty
  // balance.
  EXPECT_EQ(player.Coins(), 0);
  EXPECT_EQ(FirstMonster()["ability2"], foreign->id);
}

TEST_F(ServerCalls, HealthIsClampedAndNeverGoesBackInTime) {
  const auto report = [&](Json health, Ticks time) {
    Expect(
        {{MonsterUpdate(1, {{"currentHealth", health}, {"currentHealthSetTime", protocol::IsoTimeText(time)}}), "ok"}});
    return FirstMonster()["currentHealth"];
  };
  const int maxHealth = content.monsters.Find(1)->health;
  // The times rise from call to call, because a report older than the stored one is answered "ok"
  // but ignored. The last report shows this: it is dated before the 42.5 and changes nothing.
  EXPECT_EQ(report(-3, now - 3), 0);
  EXPECT_EQ(report(9999, now - 2), maxHealth);
  EXPECT_EQ(report(42.5, now - 1), 42.5);
  EXPECT_EQ(report(7, now - 2), 42.5);

  // The value is beyond the largest single-precision number, about 3.4e38, so its text is
  // "Infinity" and has to be written by hand.
  Sent infinite = MonsterUpdate(1, {{"currentHealth", 1e60}});
  infinite.text = "1,,,,,,,,,,Infinity";
  Expect({{infinite, "400"},
          {Use(kDrink, 1, 0), "400"},
          {Use(kDrink, 1, 0, 13, now), "not owned"},
          {Use(kDrink, 1, 0, 1, now + 5), "ok"}});
  EXPECT_EQ(FirstMonster()["currentHealth"], maxHealth);
  EXPECT_EQ(FirstMonster()["currentHealthSetTime"], protocol::IsoTimeText(now + 5));
}

// Reported while the device's clock stood ten years ahead, and then with the clock set right.
TEST_F(ServerCalls, AHealthTimeAheadOfTheClockCountsAsNow) {
  constexpr Ticks kTenYears = 3650 * kTicksPerDay;
  const auto report = [&](Json health, Ticks time) {
    Expect(
        {{MonsterUpdate(1, {{"currentHealth", health}, {"currentHealthSetTime", protocol::IsoTimeText(time)}}), "ok"}});
    return FirstMonster();
  };
  // Were the future time stored as sent, every correctly dated report in the next ten years would
  // look stale and be ignored.
  EXPECT_EQ(report(20, now + kTenYears)["currentHealthSetTime"], protocol::IsoTimeText(now));
  now += 60 * kTicksPerSecond;
  EXPECT_EQ(report(30, now - kTicksPerSecond)["currentHealth"], 30);

  // As an account of today may hold it: a health drink keeps the time that it is given.
  Expect({{Use(kDrink, 1, 0, 1, now + kTenYears), "ok"}});
  now += 60 * kTicksPerSecond;
  // The report is older than the stored time by ten years, and must still be taken because that
  // stored time lies ahead of the clock.
  const Json monster = report(40, now - kTicksPerSecond);
  EXPECT_EQ(monster["currentHealth"], 40);
  EXPECT_EQ(monster["currentHealthSetTime"], protocol::IsoTimeText(now - kTicksPerSecond));
}

TEST_F(ServerCalls, ItemsAreUsedUpBeforeTheyAreBought) {
  // One unknown id refuses the whole list, including the valid cookie beside it. Where an item is
  // held it is used up even if a currency is named, so cookie 1 costs nothing and only cookie 2
  // and drink 11 are paid for.
  Expect({{Find({}), "ok"},
          {Find({{kCookie, 1, 1}, {kCookie, 9999, 1}}), "400"},
          {Find({{kCookie, 1, 1001}}), "400"},
          {Find({{kCookie, 1, 5}, {kIngredient, 2, 500}, {kDrink, 31, 1}}), "ok"},
          {Use(kIngredient, 2, 0), "400"},
          {Use(kCookie, 1, 1), "ok"},
          {Use(kCookie, 2, 0), "not enough items"},
          {Use(kCookie, 2, 1), "ok"},
          {Use(kDrink, 31, 0), "ok"},
          {Use(kDrink, 11, 2), "ok"}});
  // Five were found and one was used. Two are left because found cookies are cut to the stack
  // capacity of 3, not refused, while the 500 ingredients are kept in full.
  EXPECT_EQ(player.Count(kCookie, 1), 2);
  EXPECT_GE(player.Count(kIngredient, 2), 500);
  EXPECT_EQ(player.Coins(), 450 - std::ceil(content.cookies.Find(2)->priceCurrency1));
  EXPECT_EQ(player.Fetch()["userCurrencies"]["currency2"], 25 - std::ceil(content.drinks.Find(11)->priceCurrency2));
  EXPECT_EQ(Info()["activeDrinkId"], 11);
  // The second drink replaces the first, and its time runs from now without adding what the first
  // had left.
  EXPECT_EQ(Info()["activeDrinkTimestamp"], now + content.drinks.Find(11)->paramInt * kTicksPerSecond);
}

TEST_F(ServerCalls, CraftingBuysWhatIsMissingRoundingUpOnce) {
  EditContent("ingredients.json", [](Json& json) {
    for (Json& item : json["items"]) item["priceCurrency2"] = 0.25;
  });
  EditContent("recipes.json", [](Json& json) {
    // Copies the first recipe, so that members not replaced here keep valid values.
    Json recipe = json["items"][0];
    recipe.update({{"id", 900},
                   {"sortingOrder", 900},
                   {"availableFromLevel", 2},
                   {"buyForCurrency", 2},
                   {"from1_id", 10},
                   {"from1_count", 4},
                   {"from2_id", 11},
                   {"from2_count", 5},
                   {"to_id", 8}});
    json["items"].push_back(recipe);
  });
  Restart();
  // The four kinds of cookie fill the four starting boxes, so a fifth kind has no place until the
  // last cookie 4 is eaten.
  Expect({{Craft(901, true), "400"},
          {Craft(900, true), "not available"},
          {MonsterUpdate(1, {{"addExperience", 100}}), "ok"},
          {Find({{kIngredient, 10, 1}, {kCookie, 1, 1}, {kCookie, 2, 1}, {kCookie, 3, 1}, {kCookie, 4, 1}}), "ok"},
          {Craft(900, true), "no slots"},
          {Use(kCookie, 4, 0), "ok"},
          {Craft(900, false), "not enough items"}});
  // Missing are 3 of one ingredient and 5 of the other: 0.75 + 1.25 = 2. Rounding each part up by
  // itself would give 1 + 2 = 3.
  EXPECT_EQ(player.Send(Craft(900, true)).Object()["currency2"], 25 - 2);
  EXPECT_EQ(player.Count(kIngredient, 10), 0);
  // Now all 9 are missing, which costs 2.25, rounded up to 3. That leaves 25 - 2 - 3 = 20, and 2
  // after the deduction, one too few. The last call still lacks the money but answers "stack
  // full", so room is checked before the price.
  Expect({{Craft(900, true), "ok"},
          {AddCurrencies(0, -18), "ok"},
          {Craft(900, true), "not enough hard"},
          {Find({{kCookie, 8, 1}}), "ok"},
          {Craft(900, true), "stack full"}});
}

TEST_F(ServerCalls, BoxesGrowInPairsUpToFourteen) {
  Sent two = Buy("inventorySlot", 2);
  two.object["quantity"] = 2;
  two.text = "inventorySlot,2,2";
  Expect({{two, "400"}, {Buy("inventorySlot", 3), "400"}, {Buy("hat", 1), "400"}, {AddCurrencies(kRich, kRich), "ok"}});
  Currencies balance{450 + kRich, 25 + kRich};
  // The price entry is half the number of boxes held: 4 boxes use entry 2, and 12 use entry 6, the
  // last one sold. Five purchases of two boxes lead from 4 to 14.
  for (int entry = 2; entry < 7; ++entry) {
    balance.currency1 -= content.drinkSlotPrices[entry].currency1;
    balance.currency2 -= content.drinkSlotPrices[entry].currency2;
    EXPECT_EQ(FromJson<Currencies>(player.Send(Buy("inventorySlot", 2)).Object()), balance);
  }
  Expect({{Buy("inventorySlot", 2), "not available"}, {Buy("inventorySlot", 1), "ok"}});
  EXPECT_EQ(Info()["drinkSlots"], 14);
  EXPECT_EQ(Info()["cookieSlots"], 6);
}

TEST_F(ServerCalls, ALimitedOfferRunsOut) {
  const Offer& offer = OfferWhere([](auto& o) { return o.maxPurchases > 0 && o.payment == Payment::Currencies; });
  Expect({{Buy("storeOffer", content.dailyOffers.items[0].offers[0].id), "400"},
          {AddCurrencies(-450, -25), "ok"},
          {Buy("storeOffer", offer.id), offer.price.currency2 ? "not enough hard" : "not enough"},
          {AddCurrencies(kRich, kRich), "ok"}});
  for (int purchase = 0; purchase < offer.maxPurchases; ++purchase) Expect({{Buy("storeOffer", offer.id), "ok"}});
  Expect({{Buy("storeOffer", offer.id), "invalid item (max)"}});
  // The counts are a JSON text inside a string member, with the offer id as key. The doubled
  // braces stand for single ones in the result.
  EXPECT_EQ(Info()["storeOffers_maxPurchases"], fmt::format(R"({{"{}":{}}})", offer.id, offer.maxPurchases));
  EXPECT_EQ(Info()["monsterSlots"], 2 + offer.maxPurchases * offer.goods.monsterSlots);
  EXPECT_EQ(player.Coins(), kRich + offer.maxPurchases * (offer.goods.currencies.currency1 - offer.price.currency1));
}

TEST_F(ServerCalls, EachPaymentIsHonouredExactlyOnce) {
  // The offer allows one purchase, yet a second payment with its own token is delivered: the limit
  // does not hold back what was paid for with real money. A spent token stays spent for other
  // accounts too.
  const Offer& offer = OfferWhere([](auto& o) { return o.maxPurchases == 1 && o.payment == Payment::RealMoney; });
  Expect({{Buy("storeOffer", offer.id), "no token"},
          {Buy("storeOffer", offer.id, "a"), "ok"},
          {Buy("storeOffer", offer.id, "a"), "redeemed"},
          {Buy("storeOffer", offer.id, "b"), "ok"}});
  EXPECT_EQ(NewPlayer().Do(Buy("storeOffer", offer.id, "a")), "redeemed");
  EXPECT_EQ(player.Coins(), 450 + 2 * offer.goods.currencies.currency1);
  for (const ItemStack& item : offer.goods.items) EXPECT_GT(player.Count(item.itemType, item.itemId), 1);
}

TEST_F(ServerCalls, EveryFifthAdvertStartsABreak) {
  const int id = OfferWhere([](auto& offer) { return offer.payment == Payment::Advert; }).id;
  for (const char* advert : {"1", "2", "3", "4"}) Expect({{Buy("storeOffer", id, advert), "ok"}});
  Expect({{Buy("storeOffer", id, "5"), "ok but with limit"}});
  // The break lasts six hours. One tick before its end an advert is still refused, and at the
  // exact end it is accepted. Its id "6" works then because the refusal did not use it up.
  now += 21'600 * kTicksPerSecond - 1;
  Expect({{Buy("storeOffer", id, "6"), "refused with limit"}});
  now += 1;
  Expect({{Buy("storeOffer", id, "6"), "ok"}});
}

}  // namespace
}  // namespace fk::server
