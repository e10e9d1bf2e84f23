/*
 * Brings the running game's account up to a plan by making the game's own store and backend calls
 * one at a time, stepping frames until each has answered. Ample funds are lent first so that
 * purchases can be paid for, and the last call sets both balances to their targets. Slots,
 * monsters and levels only ever grow: what already meets the plan is left alone.
 */
#include "tests/support/account_plan.h"

#include <stdexcept>

#include "backend/backend_calls.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {

void AdvanceAccount(const AccountPlan& plan, const std::function<void()>& stepFrame) {
  constexpr int kMaxFramesPerAction = 600;
  constexpr int kAmpleFunds = 1'000'000;

  // Shared with the callback, so an answer that comes after a timeout has thrown still has
  // somewhere to go.
  const auto result = std::make_shared<std::optional<std::string>>();
  const BackendCalls::OnResult report = [result](const std::string& word) { *result = word; };
  // Needs one reporting call before it. An empty word means success; the exchange clears the
  // answer for the next action.
  const auto await = [&] {
    for (int frame = 0; !*result && frame < kMaxFramesPerAction; ++frame) stepFrame();
    const std::string word = std::exchange(*result, std::nullopt).value_or("no answer");
    if (!word.empty()) throw std::runtime_error("the account could not be advanced: " + word);
  };

  AllPersistentInfo& store = AllPersistentInfo::instance();
  const UserInfo& player = *store.userInfo;
  // Read before the funds are lent, or the loan would count as the player's own money.
  const int coins = plan.coins.value_or(store.currency1.intValue());
  const int mutagens = plan.mutagens.value_or(store.currency2.intValue());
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
  // The slots come by reference, so the loop sees each purchase raise them.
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
      haveMonsterSlots(static_cast<int>(store.userOwnedMonsters.size()) + 1);
      store.BuyMonster(monsterId, report);
      await();
    }
    const OwnedMonster& monster = *store.userOwnedMonsters.at(monsterId);
    if (monster.level() >= level) continue;
    store.UpdateUserOwnedMonster(
        {.monsterId = monsterId, .addExperience = protocol::OpponentExperience(level) - monster.experience}, report);
    await();
  }
  // Monsters bought above may have moved the selected one in the list, so its index is looked up
  // again.
  const auto& monsters = store.userOwnedMonsters_list;
  store.currentUserMonster = static_cast<int>(std::ranges::find(monsters, selected) - monsters.begin());

  growBox(ItemBoxType::CookieBox, player.cookieSlots, plan.cookieSlots);
  growBox(ItemBoxType::DrinkBox, player.drinkSlots, plan.drinkSlots);
  BackendCalls::instance().AddConsumableItems(plan.items, report);
  await();
  // Sends the difference: for 450 coins wanted and 1,000,150 held, it adds -999,700.
  store.AddCurrencies(coins - store.currency1.intValue(), mutagens - store.currency2.intValue(), report);
  await();
}

}  // namespace fk
