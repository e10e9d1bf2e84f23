#pragma once

#include <cstdint>
#include <vector>

#include "backend/backend_calls.h"
#include "fight/fight_types.h"

// What a fight pays, and what its follow-ups cost.
namespace fk::FightRewards {

// Before any boost.
struct Reward {
  int xp = 0;
  int coins = 0;
};

// Draws the reward of a monster of that level. A defeat pays a tenth of the experience and no coins, a quick fight half
// of the coins, and a new player's first victory always enough for level 2.
Reward Draw(int level, std::int64_t totalUserXp, bool won, FightType fightType);

// The factors of a drink; 1 for one that does not boost this, and for none.
float XpBoostOf(int drinkId);
float CoinBoostOf(int drinkId);
inline int Boosted(int amount, float boost) { return static_cast<int>(static_cast<float>(amount) * boost); }

// Up to two different ingredients that the player's level allows, one of each.
std::vector<ItemAmount> GenerateDroppedItems();

// In coins. The first discoveries are priced by what the player can afford.
int DiscoveryPrice(int discoveredCount, int coinsOwned, int cataloguePrice);

}  // namespace fk::FightRewards
