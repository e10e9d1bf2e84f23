// The rules that the client and the backend both work out, and must agree on to the last bit.
#pragma once

namespace fk::protocol {

inline constexpr int kMaxMonsterLevel = 25;
// The most cookies or drinks that one box slot holds.
inline constexpr int kStackCapacity = 3;
// The most monster slots an account gets, however they come: one for each monster there is.
inline constexpr int kMaxMonsterSlots = 42;

// Levels. The two are not exact inverses: from level 3 on, exactly the needed experience still gives the level below.
// Negative experience counts as none, a level below 1 as level 1.
int GetLevelFromXp(int experience);
int GetNeededXPAtLevel(int level);
// The experience of a computer opponent, safely inside its level.
int OpponentExperience(int level);

int MaxHealth(int health, int healthIncrease, int experience);

// Abilities of a kind that does not suit the monster unlock this many levels later.
inline constexpr int kLevelPenaltyMid = 4;
inline constexpr int kLevelPenaltyHigh = 9;
// The level from which a monster can take an ability. The types are TAbilityType and TMonsterType values.
int AbilityUnlockLevel(int availableFromLevel, int abilityType, int monsterType);

// The ability in a slot: the chosen one, else the monster's default, else -1.
int FinalAbilityId(int chosenId, int defaultId);

// What the missing part of one recipe input costs: in coins when `buyForCurrency` is 1, else in mutagens.
double CostOfMissingInput(int neededCount, int ownedCount, int buyForCurrency, double priceCurrency1,
                          double priceCurrency2);
// Item prices have fractions; what is charged is rounded up, once per purchase.
int RoundPriceUp(double price);

}  // namespace fk::protocol
