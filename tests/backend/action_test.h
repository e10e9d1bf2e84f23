/*
 * Gives tests of player actions a launched game, a record of what their callbacks were told and a
 * comparison of the account on both sides. A test passes report() to its actions, then asks
 * Results(), which steps frames until the backend queue is idle and hands over the words.
 * ExpectAgreement fetches the account and compares it with the store, both turned to text by the
 * same Describe.
 */
#pragma once

#include "app/driver/account_plan.h"
#include "backend/backend_calls.h"
#include "backend/envelopes.h"
#include "engine/http.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {

// A player with Trunkle, 450 coins, 25 mutagens, a health drink and the first recipe's inputs.
class ActionTest : public GameTest {
 public:
  using Words = std::vector<std::string>;
  static constexpr int kTrunkle = 1, kGloop = 2, kBo = 13;

  void SetUp() override { LaunchAsPlayer(); }
  void Advance(const AccountPlan& plan) {
    AdvanceAccount(plan, [this] { Step(); });
  }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static BackendCalls& calls() { return BackendCalls::instance(); }
  static OwnedMonster& trunkle() { return *store().userOwnedMonsters.at(kTrunkle); }
  static int coins() { return store().currency1.intValue(); }

  // A callback for an action, and the words that such callbacks got since last asked, once every call is answered.
  BackendCalls::OnResult report() {
    return [this](const std::string& word) { words_.push_back(word); };
  }
  Words Results() {
    // The wait comes first: calls still in the queue must meet the transport set by AnswerWith,
    // not the one put back below. The exchange empties the list, so the next Results holds only
    // later words.
    EXPECT_TRUE(StepUntil([] { return BackendAPI::instance().isIdle(); }));
    Http::SetTransport({});
    return std::exchange(words_, {});
  }

  // Until the next Results, calls get this answer and never reach the backend.
  template <class T>
  static void AnswerWith(T payload) {
    Http::SetTransport([payload](const HttpCall& call, Http::Answer answer) {
      if (call.body) answer({.status = 200, .body = ToJson(Response<T>(payload, 0))});
    });
  }

  // What both sides hold of the account, as text, and the backend's side of it.
  static std::string Holdings() {
    // The store's lists go into the same type as the backend's answer, so one Describe serves both
    // sides. It does not read the last member, which can therefore be null.
    const AllPersistentInfo& s = store();
    return Describe({s.userInfo, std::make_shared<UserCurrencies>(coins(), s.currency2.intValue()),
                     s.userDiscoveredMonsters_list, s.userOwnedMonsters_list, s.userOwnedItemIngredients_list,
                     s.userOwnedItemCookies_list, s.userOwnedItemDrinks_list, nullptr});
  }
  UserDataResponse FetchAccount() {
    UserDataResponse account;
    BackendAPI::instance().GetUserData({}, [&](std::shared_ptr<UserDataResponse> answer) { account = *answer; });
    EXPECT_TRUE(StepUntil([] { return BackendAPI::instance().isIdle(); }));
    return account;
  }
  void ExpectAgreement() {
    // Fetched in a statement of its own, before Holdings: the fetch steps frames until the queue
    // is idle, so answers still due have arrived when the store is read.
    const std::string onBackend = Describe(FetchAccount());
    EXPECT_EQ(Holdings(), onBackend);
  }

 private:
  static std::string Describe(const UserDataResponse& account) {
    const UserInfo& p = *account.userInfo;
    // The set sorts its lines, so the order in which either side lists its monsters and items
    // makes no difference.
    std::set<std::string> lines{
        protocol::HashText("player", p.ToString(), p.totalFights, p.totalWonFights, p.maxMonsterLevel, p.activeDrinkId,
                           p.tutorialProgress, p.region, p.facebookId),
        protocol::HashText("money", account.userCurrencies->currency1, account.userCurrencies->currency2)};
    for (const auto& seen : *account.userDiscoveredMonsters) lines.insert("discovered " + seen->ToString());
    for (const auto& m : *account.userOwnedMonsters) {
      lines.insert(protocol::HashText("monster", m->ToString(), m->attack, m->defence, m->luck, m->ability1,
                                      m->ability2, m->ability3));
    }
    const auto addItems = [&](const char* kind, const auto& stock) {
      for (const auto& owned : *stock) {
        // A stock used up to 0 reads like one that was never there, so either side may keep the
        // empty entry.
        if (owned->count > 0) lines.insert(kind + owned->ToString());
      }
    };
    addItems("ingredient ", account.userOwnedItemIngredients);
    addItems("cookie ", account.userOwnedItemCookies);
    addItems("drink ", account.userOwnedItemDrinks);

    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
  }

  Words words_;
};

}  // namespace fk
