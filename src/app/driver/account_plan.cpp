/*
 * Brings an account to a wanted state through store and backend calls, running frames until they
 * have answered. AdvanceAccount credits ample funds, makes its purchases one at a time and only
 * then sets the balances, so its steps depend on their order. MakeReadyPlayer talks to the
 * backend's API and reloads the store at the end, while AdvancedPlayer only builds a plan to hand
 * to AdvanceAccount.
 */
#include "app/driver/account_plan.h"

#include <stdexcept>

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "engine/clock.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {

namespace {

// Turns an action that never answers into an error instead of an endless loop.
constexpr int kMaxFramesPerAction = 600;

}  // namespace

void AdvanceAccount(const AccountPlan& plan, const std::function<void()>& stepFrame) {
  constexpr int kAmpleFunds = 1'000'000;

  // Empty while an action is under way; an empty word then means success. It is shared with the
  // callback, so an answer that comes after a throw still has somewhere to go.
  const auto result = std::make_shared<std::optional<std::string>>();
  const BackendCalls::OnResult report = [result](const std::string& word) { *result = word; };
  // Clears the result for the next action, so each action needs its own await before another
  // starts. An answer given during the call itself costs no frame.
  const auto await = [&] {
    for (int frame = 0; !*result && frame < kMaxFramesPerAction; ++frame) stepFrame();
    const std::string word = std::exchange(*result, std::nullopt).value_or("no answer");
    if (!word.empty()) throw std::runtime_error("the account could not be advanced: " + word);
  };

  AllPersistentInfo& store = AllPersistentInfo::instance();
  const UserInfo& player = *store.userInfo;
  // Read before the ample funds arrive: a total that the plan leaves out ends at what the player
  // had.
  const int coins = plan.coins.value_or(store.currency1.intValue());
  const int mutagens = plan.mutagens.value_or(store.currency2.intValue());
  // Keeps the entry rather than its index, which may no longer fit once monsters have been hired.
  const auto selected = store.userOwnedMonsters_list.at(store.currentUserMonster);
  const auto discover = [&](int monsterId) {
    store.AddUserDiscoveredMonster(monsterId, report);
    await();
  };
  const auto haveMonsterSlots = [&](int count) {
    if (count <= player.monsterSlots()) return;
    store.AddSlots(count - player.monsterSlots(), report);
    await();
  };
  // The slots are a reference so that the loop sees what each purchase adds; a copy would keep it
  // buying until a purchase failed.
  const auto growBox = [&](ItemBoxType box, const int& slots, int wanted) {
    while (slots < wanted) {
      BackendCalls::instance().BuyInventorySlot(box, report);
      await();
    }
  };

  store.AddCurrencies(kAmpleFunds, kAmpleFunds, report);
  await();
  std::ranges::for_each(plan.discovered, discover);
  haveMonsterSlots(plan.monsterSlots);
  for (const auto& [monsterId, level] : plan.monsters) {
    if (!store.userOwnedMonsters.contains(monsterId)) {
      discover(monsterId);
      // One slot more than the monsters owned: with five owned, the sixth needs six slots.
      haveMonsterSlots(static_cast<int>(store.userOwnedMonsters.size()) + 1);
      store.BuyMonster(monsterId, report);
      await();
    }
    const OwnedMonster& monster = *store.userOwnedMonsters.at(monsterId);
    // Levels only rise. Below the wanted level, just the missing experience is added: 400 if the
    // level takes 500 and the monster has 100.
    if (monster.level() >= level) continue;
    store.UpdateUserOwnedMonster(
        {.monsterId = monsterId, .addExperience = protocol::OpponentExperience(level) - monster.experience}, report);
    await();
  }
  const auto& monsters = store.userOwnedMonsters_list;
  store.currentUserMonster = static_cast<int>(std::ranges::find(monsters, selected) - monsters.begin());

  growBox(ItemBoxType::CookieBox, player.cookieSlots, plan.cookieSlots);
  growBox(ItemBoxType::DrinkBox, player.drinkSlots, plan.drinkSlots);
  BackendCalls::instance().AddConsumableItems(plan.items, report);
  await();
  // Last, because the purchases change the balances. With 950,000 coins left and 20,000 wanted, it
  // adds -930,000.
  store.AddCurrencies(coins - store.currency1.intValue(), mutagens - store.currency2.intValue(), report);
  await();
}

void MakeReadyPlayer(const std::function<void()>& stepFrame) {
  constexpr int kTrunkle = 1;
  constexpr std::int64_t kAllChapters = 63;
  BackendAPI& api = BackendAPI::instance();
  int answers = 0;
  // The two calls go out from inside the answer, once the account has been handed to the game.
  // Only they are counted, but the wait below allows for three calls in a row.
  api.GetUserData({.tosTimestamp = WallClock::UtcNow().ticks}, [&](const std::shared_ptr<UserDataResponse>& account) {
    BackendCalls::instance().Callback_GetUserInfo_initial(*account);
    // As the choice of the first monster does: the save holds the only copy of the player's id.
    AllPersistentInfo::SaveToPlayerPrefs();
    api.AddFirstUserOwnedMonster(kTrunkle, "Trunkle", [&] { ++answers; });
    api.UpdateUserData({.tutorialProgress = kAllChapters}, [&] { ++answers; });
  });
  for (int frame = 0; answers < 2 && frame < 3 * kMaxFramesPerAction; ++frame) stepFrame();
  if (answers < 2) throw std::runtime_error("the account could not be made");

  // The store has heard of neither call.
  AllPersistentInfo::instance().LoadInfo(true, true);
  const auto isLoaded = [] {
    return !AllPersistentInfo::instance().isLoadingInfo() &&
           AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate;
  };
  for (int frame = 0; !isLoaded() && frame < kMaxFramesPerAction; ++frame) stepFrame();
  if (!isLoaded()) throw std::runtime_error("the account could not be loaded");
}

AccountPlan AdvancedPlayer() {
  constexpr int kTrunkle = 1, kGloop = 2, kBulbert = 7, kVoltpup = 10, kSkitter = 12;
  // The monsters to hire are discovered on the way, so the list names only the ten others, which
  // makes fifteen. Six slots leave one free beside the five monsters.
  AccountPlan plan{.coins = 20'000,
                   .mutagens = 400,
                   .monsters = {{kTrunkle, 14}, {kGloop, 11}, {kBulbert, 8}, {kVoltpup, 6}, {kSkitter, 4}},
                   .discovered = {3, 4, 5, 6, 8, 9, 11, 13, 14, 17},
                   .monsterSlots = 6,
                   .cookieSlots = 8,
                   .drinkSlots = 6};
  for (int cookie = 1; cookie <= 6; ++cookie) plan.items.push_back({cookie, ItemType::Cookie, 2});
  for (const int drink : {1, 11, 21}) plan.items.push_back({drink, ItemType::Drink, 1});
  for (int ingredient = 1; ingredient <= 10; ++ingredient) plan.items.push_back({ingredient, ItemType::Ingredient, 6});
  return plan;
}

}  // namespace fk
