/*
 * Works out what a fight pays and what a discovery costs. Draw rolls experience and coins from a
 * table by level, adjusted for the result and the kind of fight, while the boost functions give
 * the factor of an active drink and are not applied here. Levels, drinks and ingredients come from
 * the persistent store, which nothing in this code changes.
 */
#include "fight/fight_rewards.h"

#include <algorithm>

#include "engine/random.h"
#include "records/item.h"
#include "records/monster.h"
#include "state/all_persistent_info.h"

namespace fk::FightRewards {
namespace {

struct Band {
  int xp;
  int coins;
  int coinSpread;
};
constexpr int kLevelsPerBand = 5;
constexpr Band kBands[] = {{100, 68, 20}, {150, 94, 30}, {200, 136, 40}, {250, 196, 50}, {300, 281, 70}};
constexpr int kXpSpread = 50;

constexpr int kNewcomerBelowXp = 90;
constexpr int kNewcomerLeastXp = 100;
constexpr int kNewcomerMostXp = 119;

constexpr int kCheapDiscoveries = 3;

float StrengthOf(int drinkId) {
  const auto drink = AllPersistentInfo::instance().allItemDrinks.Find(drinkId);
  return drink ? static_cast<float>(drink->paramDouble) : 1;
}

}  // namespace

Reward Draw(int level, std::int64_t totalUserXp, bool won, FightType fightType) {
  // Levels 1 to 5 use the first band and 6 to 10 the second; everything from 21 up stays on the
  // last.
  const Band& band = kBands[std::clamp<int>((level - 1) / kLevelsPerBand, 0, std::size(kBands) - 1)];
  Reward reward;
  reward.xp = totalUserXp < kNewcomerBelowXp ? Random::Inclusive(kNewcomerLeastXp, kNewcomerMostXp)
                                             : band.xp + Random::Inclusive(-kXpSpread, kXpSpread);
  if (won) {
    reward.coins = band.coins + Random::Inclusive(-band.coinSpread, band.coinSpread);
    // Integer division: 95 coins become 47. A lost fight never gets here and leaves the coins at
    // their default.
    if (fightType == FightType::RandomPlayer) reward.coins /= 2;
  } else {
    reward.xp /= 10;
  }
  // Comes last so that it overrides the newcomer's amount as well as the band's.
  if (level >= Monster::MAX_AVAILABLE_LEVEL) reward.xp = 0;
  return reward;
}

float XpBoostOf(int drinkId) {
  // Other drinks, -1 for none and ids the store doesn't know all give 1.
  return drinkId == DrinkIDs::XpOverTimeSmall || drinkId == DrinkIDs::XpOverTimeMedium ? StrengthOf(drinkId) : 1;
}

float CoinBoostOf(int drinkId) {
  return drinkId == DrinkIDs::CoinsOverTimeSmall || drinkId == DrinkIDs::CoinsOverTimeMedium ? StrengthOf(drinkId) : 1;
}

std::vector<ItemAmount> GenerateDroppedItems() {
  const int level = AllPersistentInfo::instance().HighestOwnedMonsterLevel();
  RecordList<ItemIngredient> drawn;
  std::vector<ItemAmount> items;
  for (int draws = Random::Inclusive(1, 2); draws > 0; --draws) {
    const auto ingredient = Item::GetNewRandomItem(drawn, level);
    // A draw may find nothing and isn't repeated, so the result holds between zero and two items.
    if (!ingredient) continue;
    drawn.push_back(ingredient);
    items.push_back({ingredient->id, ingredient->itemType(), 1});
  }
  return items;
}

// Up to three discoveries, the price follows the purse: 200 coins give 120, 1000 give 500, and 10
// still give 50, more than is owned. After that it is the catalogue price plus a quarter: 1000
// gives 1250, 1800 stops at 2000. Fractions are cut off.
int DiscoveryPrice(int discoveredCount, int coinsOwned, int cataloguePrice) {
  return static_cast<int>(discoveredCount <= kCheapDiscoveries
                              ? std::clamp(static_cast<float>(coinsOwned) * 0.6f, 50.0f, 500.0f)
                              : std::min(2000.0f, static_cast<float>(cataloguePrice) * 1.25f));
}

}  // namespace fk::FightRewards
