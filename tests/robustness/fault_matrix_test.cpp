// Each of the backend's troubles at each of its endpoints, met by the player's own action: the player sees what the
// trouble calls for, and afterwards the game and the backend agree, with the action applied at most once.
#include <nlohmann/json.hpp>

#include "app/driver/account_plan.h"
#include "app/driver/agreement.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "engine/application.h"
#include "engine/text.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using Json = nlohmann::json;
using Done = BackendCalls::OnResult;

enum class Trouble { Error, Rubbish, Lose, Slow, Down, Errors, Losses };
constexpr Trouble kTroubles[] = {Trouble::Error, Trouble::Rubbish, Trouble::Lose,  Trouble::Slow,
                                 Trouble::Down,  Trouble::Errors,  Trouble::Losses};
constexpr const char* kTroubleNames[] = {"500", "rubbish", "lose", "slow", "down", "500x3", "losex3"};

constexpr int kTrunkle = 1, kBo = 13, kUndiscovered = 9, kGingerCookie = 4, kFirstCookie = 1;
constexpr int kItemCookie = 2;

int Experience(const Json& account, int monsterId) {
  for (const Json& monster : account["monsters"]) {
    if (monster["monsterId"] == monsterId) return monster["experience"];
  }
  return 0;
}

// How many of an item the backend's record of the account holds.
int Stack(const Json& account, int type, int id) {
  int count = 0;
  for (const Json& stack : account["items"]) {
    if (stack["itemType"] == type && stack["itemId"] == id) count += stack["amount"].get<int>();
  }
  return count;
}

struct Trigger {
  const char* endpoint;
  // Starts the player's action that makes the call. Not every action reports a word.
  std::function<void(Done)> start;
  // What the call changes in the backend's record, and by how much: so that doing it twice shows.
  std::function<int(const Json& account)> measure = [](const Json&) { return 0; };
  int change = 0;
};

AllPersistentInfo& Store() { return AllPersistentInfo::instance(); }
BackendCalls& Calls() { return BackendCalls::instance(); }

// The first-monster selection is a new player's, and has a fixture of its own below.
const std::vector<Trigger>& Triggers() {
  static const std::vector<Trigger> triggers{
      {"GetGeneralData", [](Done) { Store().LoadInfo(false, true); }},
      // Its answer is not waited for beyond five seconds, so it reports nothing here.
      {"GetOpponentMonster", [](Done) { Store().GetOpponentMonster(3, [](auto) {}); }},
      {"GetUserData", [](Done) { Store().LoadInfo(true, true); }},
      {"UpdateUserData", [](Done done) { Calls().UpdateUserData({.displayName = "Steadfast"}, done); },
       [](const Json& account) { return account["info"].value("displayName", "") == "Steadfast" ? 1 : 0; }, 1},
      {"SetRated", [](Done done) { Store().SetRated(0, done); },
       [](const Json& account) { return account["currencies"]["currency1"].get<int>(); }, 250},
      {"AddUserCurrencies", [](Done done) { Store().AddCurrencies(10, 0, done); },
       [](const Json& account) { return account["currencies"]["currency1"].get<int>(); }, 10},
      {"RemoveUserOwnedMonster", [](Done done) { Store().ReleaseMonster(kBo, done); },
       [](const Json& account) { return static_cast<int>(account["monsters"].size()); }, -1},
      {"BuyItem", [](Done done) { Store().Scan(54.7, 25.3, [done](auto word, auto) { done(word); }); },
       [](const Json& account) { return account["currencies"]["currency1"].get<int>(); }, -10},
      {"AddUserDiscoveredMonster", [](Done done) { Store().AddUserDiscoveredMonster(kUndiscovered, done); },
       [](const Json& account) { return static_cast<int>(account["discovered"].size()); }, 1},
      {"UpdateUserOwnedMonster",
       [](Done done) { Store().UpdateUserOwnedMonster({.monsterId = kTrunkle, .addExperience = 5}, done); },
       [](const Json& account) { return Experience(account, kTrunkle); }, 5},
      {"AddSlots", [](Done done) { Store().AddSlots(1, done); },
       [](const Json& account) { return account["info"]["monsterSlots"].get<int>(); }, 1},
      {"CraftItemFromRecipe", [](Done) { Calls().CraftItemFromRecipe_internal(*Store().allRecipes.at(1), false, {}); },
       [](const Json& account) { return Stack(account, kItemCookie, kGingerCookie); }, 1},
      {"AddConsumableItems", [](Done done) { Calls().AddConsumableItems({{kFirstCookie, ItemType::Cookie, 1}}, done); },
       [](const Json& account) { return Stack(account, kItemCookie, kFirstCookie); }, 1},
      {"UseConsumableItem", [](Done done) { Calls().UseConsumableItem(kFirstCookie, ItemType::Cookie, 1, done); },
       [](const Json& account) { return Stack(account, kItemCookie, kFirstCookie); }, -1},
      {"EndFight", [](Done done) { Calls().EndFight(true, FightType::RandomPlayer, done); },
       [](const Json& account) { return account["info"]["totalFights"].get<int>(); }, 1},
      {"UpdateChallenges", [](Done done) { Calls().UpdateChallenges([done] { done(""); }, false); }},
  };
  return triggers;
}

class Troubles : public GameTest {
 protected:
  // The backend's record of the account; an empty one for a player who has none yet.
  Json Account() {
    if (!Store().userInfo->HasDeviceId()) return {{"monsters", Json::array()}};
    return Json::parse(backend().AccountJson(*Store().userInfo->deviceId).value());
  }
  bool Shows(const char* key) { return Play("look")["texts"].dump().find(Translate(key)) != std::string::npos; }
  void Settle() {
    EXPECT_TRUE(StepUntil([] { return BackendAPI::instance().isIdle() && !Store().isLoadingInfo(); }));
  }

  // Meets the trouble with the action, and checks what the player sees and what is left afterwards.
  void Meet(const Trigger& trigger, Trouble trouble) {
    SCOPED_TRACE(fmt::format("{} meets {}", trigger.endpoint, kTroubleNames[static_cast<int>(trouble)]));
    const int before = trigger.measure(Account());
    std::optional<std::string> word;
    const auto inject = [&](server::Fault fault, int count) {
      ASSERT_TRUE(backend().faults().Inject(trigger.endpoint, fault, count));
    };
    const auto start = [&] { trigger.start([&word](const std::string& said) { word = said; }); };
    bool applied = true;

    switch (trouble) {
      case Trouble::Error:
      case Trouble::Rubbish:
      case Trouble::Lose:
        inject(std::array{server::Fault::ServerError, server::Fault::Rubbish,
                          server::Fault::Lose}[static_cast<int>(trouble)],
               1);
        start();
        Settle();
        break;
      case Trouble::Slow:
        inject(server::Fault::Hold, 1);
        start();
        StepSeconds(3);
        EXPECT_EQ(word, std::nullopt) << "answered while held";
        EXPECT_FALSE(Application::isQuitting());
        Play("backend release");
        Settle();
        break;
      case Trouble::Down:
        Play("backend stop");
        start();
        EXPECT_TRUE(StepUntil([&] { return Shows("DIALOG_NO_INTERNET_TITLE") || word == "no internet"; }, 30));
        EXPECT_TRUE(Shows("DIALOG_NO_INTERNET_TITLE"));
        Play("backend start");
        EXPECT_TRUE(StepUntil([&] { return !Shows("DIALOG_NO_INTERNET_TITLE") || word == "no internet"; }, 30));
        if (word == "no internet") {
          // Refused before it was sent: its dialog stays until the player closes it.
          applied = false;
          Play(fmt::format("tap \"{}\"", Translate("OK")));
        }
        Settle();
        break;
      case Trouble::Errors:
      case Trouble::Losses:
        inject(trouble == Trouble::Errors ? server::Fault::ServerError : server::Fault::Lose, 3);
        start();
        EXPECT_TRUE(StepUntil([&] { return Shows("DIALOG_BACKEND_FAIL_TITLE"); }, 30));
        EXPECT_EQ(word, std::nullopt) << "a call that was given up reported";
        Play(fmt::format("tap \"{}\"", Translate("QUIT")));
        EXPECT_TRUE(Application::isQuitting());
        applied = trouble == Trouble::Losses;
        Relaunch();
        break;
    }
    EXPECT_FALSE(Shows("DIALOG_BACKEND_FAIL_TITLE"));
    EXPECT_FALSE(Shows("DIALOG_NO_INTERNET_TITLE"));
    if (trouble != Trouble::Errors && trouble != Trouble::Losses && word) EXPECT_EQ(word, applied ? "" : "no internet");
    EXPECT_EQ(trigger.measure(Account()) - before, applied ? trigger.change : 0);
    EXPECT_THAT(FindDisagreements(), testing::IsEmpty());
  }
};

// A player with Trunkle and Bo, a cookie, the first recipe's inputs, and money enough.
class FaultMatrix : public Troubles {
 protected:
  void SetUp() override {
    LaunchAsPlayer();
    AdvanceAccount(
        {.coins = 5000, .mutagens = 100, .monsters = {{kBo}}, .items = {{kFirstCookie, ItemType::Cookie, 1}}},
        [this] { Step(); });
  }
};

// A new player, who has accepted the terms and chosen a starter, before the name is confirmed.
class FirstMonsterFaults : public Troubles {
 protected:
  void SetUp() override {
    Launch();
    Play(R"(tap "Accept"
            wait not "Accept"
            wait Start
            tap Start
            wait Starter1
            tap Starter1
            wait "OK")");
  }

  const Trigger trigger_{"AddFirstUserOwnedMonster", [this](Done) { Play(R"(tap "OK")"); },
                         [](const Json& account) { return static_cast<int>(account["monsters"].size()); }, 1};
};

// The short run: each endpoint meets one trouble, and each trouble a few endpoints.
TEST_F(FaultMatrix, EachEndpointMeetsOneTroubleInTurn) {
  const auto& triggers = Triggers();
  for (std::size_t index = 0; index < triggers.size(); ++index) {
    Meet(triggers[index], kTroubles[index % std::size(kTroubles)]);
  }
}

TEST_F(FirstMonsterFaults, AnAnswerLostOnceStillGivesOneMonster) { Meet(trigger_, Trouble::Lose); }

// The backend tells the resend of its news again, so the player is shown the reward and given it once.
TEST_F(FaultMatrix, ADailyRewardInALostAnswerIsStillShown) {
  Play("clock +86400");
  Settle();
  Play("home");
  ASSERT_FALSE(Shows("DAILY_LOGIN_HEADER"));
  ASSERT_TRUE(backend().faults().Inject("GetGeneralData", server::Fault::Lose, 1));
  Store().LoadInfo(false, true);
  Settle();
  EXPECT_TRUE(Shows("DAILY_LOGIN_HEADER"));
  EXPECT_THAT(FindDisagreements(), testing::IsEmpty());
}

// The long run, by the command in docs/testing.md: every trouble at every endpoint, each from the start.
class EveryTrouble : public FaultMatrix, public testing::WithParamInterface<std::tuple<int, Trouble>> {};
class EveryTroubleForTheFirstMonster : public FirstMonsterFaults, public testing::WithParamInterface<Trouble> {};

TEST_P(EveryTrouble, IsMet) { Meet(Triggers().at(std::get<0>(GetParam())), std::get<1>(GetParam())); }
TEST_P(EveryTroubleForTheFirstMonster, IsMet) { Meet(trigger_, GetParam()); }

std::string TroubleName(Trouble trouble) {
  return ReplaceAll(kTroubleNames[static_cast<int>(trouble)], "500", "Error");
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Long, EveryTrouble,
                         testing::Combine(testing::Range(0, static_cast<int>(Triggers().size())),
                                          testing::ValuesIn(kTroubles)),
                         [](const auto& info) {
                           return fmt::format("{}_{}", Triggers().at(std::get<0>(info.param)).endpoint,
                                              TroubleName(std::get<1>(info.param)));
                         });
INSTANTIATE_TEST_SUITE_P(DISABLED_Long, EveryTroubleForTheFirstMonster, testing::ValuesIn(kTroubles),
                         [](const auto& info) { return TroubleName(info.param); });

}  // namespace
}  // namespace fk
