/*
 * Computes levels, experience, health, ability unlocks and prices as pure functions. Experience
 * grows with a power of the levels gained, and GetLevelFromXp applies the inverse power.
 */
#include "protocol/formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fk::protocol {
namespace {

constexpr float kExperienceUnit = 100.0f;
constexpr float kExperienceExponent = 2.2f;
// The inverse of the single-precision exponent, which is not 1 / 2.2.
constexpr double kLevelExponent = 0.4545454446934474;

// Converting a double outside int's range is undefined behaviour, so it is clamped first.
int Saturate(double value) {
  return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int GetLevelFromXp(int experience) {
  // A negative base would make std::pow give NaN. 99 points give level 1, and 100 give level 2.
  const double units = static_cast<float>(std::max(experience, 0)) / kExperienceUnit;
  return static_cast<int>(std::floor(std::pow(units, kLevelExponent))) + 1;
}

int GetNeededXPAtLevel(int level) {
  const auto levelsGained = static_cast<float>(std::max(level, 1) - 1);
  return Saturate(std::floor(std::pow(levelsGained, kExperienceExponent) * kExperienceUnit));
}

// Level 3 needs 459 points after rounding down, which GetLevelFromXp still counts as level 2; with
// the 10 added, 469 gives level 3. The sum is a double, so it cannot overflow.
int OpponentExperience(int level) { return Saturate(GetNeededXPAtLevel(level) + 10.0); }

int MaxHealth(int health, int healthIncrease, int experience) {
  return Saturate(health + static_cast<double>(healthIncrease) * (GetLevelFromXp(experience) - 1));
}

int AbilityUnlockLevel(int availableFromLevel, int abilityType, int monsterType) {
  // Columns: Electric, Fear, Force and Toxic abilities.
  constexpr int kPenalties[3][4] = {
      {kLevelPenaltyMid, kLevelPenaltyHigh, 0, 0},  // Toxic monsters
      {kLevelPenaltyHigh, 0, 0, kLevelPenaltyMid},  // Fear monsters
      {0, kLevelPenaltyMid, 0, kLevelPenaltyHigh},  // Electric monsters
  };
  // Types count from 1. Unknown ones get no penalty and never index the table.
  if (monsterType < 1 || monsterType > 3 || abilityType < 1 || abilityType > 4) return availableFromLevel;
  return availableFromLevel + kPenalties[monsterType - 1][abilityType - 1];
}

int FinalAbilityId(int chosenId, int defaultId) { return chosenId > 0 ? chosenId : defaultId > 0 ? defaultId : -1; }

double CostOfMissingInput(int neededCount, int ownedCount, int buyForCurrency, double priceCurrency1,
                          double priceCurrency2) {
  if (ownedCount >= neededCount) return 0;
  // Needing 5 and owning 3 at a price of 2.5 costs 5.
  return (neededCount - ownedCount) * (buyForCurrency == 1 ? priceCurrency1 : priceCurrency2);
}

int RoundPriceUp(double price) { return Saturate(std::ceil(price)); }

}  // namespace fk::protocol
