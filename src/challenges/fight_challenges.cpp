/*
 * Works out what an ended fight adds to each kind of fight challenge. UserEndedFight is the common
 * way in: it checks the player's monster, asks the subclass's GainFrom for a gain and passes one
 * that is present to Advance. GainFrom is const and judges from the fight, the challenge's
 * settings and, for runs, the current length. The MapJson overrides bind those settings to their
 * JSON keys, after the base class has mapped its own.
 */
#include "challenges/fight_challenges.h"

#include <array>

#include "challenges/challenge_fight_info.h"
#include "engine/json.h"
#include "records/owned_monster.h"

namespace fk {
namespace {

const ChallengePlayerActionInfo& Player(const EndedFight& fight) { return fight.challengeFightActions.player1Info; }

// From 0; the first that holds the ability.
std::optional<size_t> SlotOf(const OwnedMonster& monster, int abilityId) {
  const std::array abilities{monster.ability1FinalId(), monster.ability2FinalId(), monster.ability3FinalId()};
  const auto found = std::ranges::find(abilities, abilityId);
  if (found == abilities.end()) return std::nullopt;
  return found - abilities.begin();
}

// Has the same order as the array in SlotOf, so a slot found there indexes this one. Change both
// together.
std::array<int, 3> CastsBySlot(const EndedFight& fight) {
  const ChallengePlayerActionInfo& player = Player(fight);
  return {player.ability1CastAmount, player.ability2CastAmount, player.ability3CastAmount};
}

// Rounded down. A fight without drops gives 0.
int WholePercent(int collected, int generated) { return collected * 100 / std::max(1, generated); }

bool IsAtMostPercent(float life, const EndedFight& fight, float percent) {
  const float maxLife = Player(fight).maxLifeOnStart;
  // The first test keeps a maximum of 0 from being divided by, and such a fight does not qualify.
  // With 30 of 120 points the share is 25, which still meets a limit of 25.
  return maxLife > 0 && life * 100 / maxLife <= percent;
}

// As "06:00:00".
void MapTimeOfDay(JsonMapper& json, std::string_view name, Ticks& time) {
  static constexpr std::string_view kFirstDay = "0001-01-01T";
  const auto read = [&](const std::string& text) {
    // ParseIso gets a whole date and time, so "06:00:00" is read as "0001-01-01T06:00:00" and only
    // its time of day is kept. Text that does not parse throws, so it cannot pass for midnight.
    const std::optional<DateTime> moment = DateTime::ParseIso(std::string(kFirstDay) + text);
    if (!moment) throw JsonError("expected a time of day");
    time = moment->timeOfDay();
  };
  // A time below one day falls on the first day, so the text written starts with the same prefix,
  // which is cut off again.
  json.Property(name, [&] { return DateTime{time}.ToIso().substr(kFirstDay.size()); }, read);
}

}  // namespace

ChallengeEventResult FightChallenge::UserEndedFight(const EndedFight& fight) {
  // The monster is checked first, so GainFrom is not asked about a fight that does not concern
  // this challenge. An absent gain skips Advance and returns an empty result.
  const Gain gain = Concerns(fight.playerMonster) ? GainFrom(fight) : std::nullopt;
  return gain ? Advance(*gain) : ChallengeEventResult{};
}

void RunChallenge::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  ChallengeSingle::SerializeProgressInternal(json, activeProgress);
  // SetProgressCount does nothing for a run, so the length travels under a key of its own, which
  // DeserializeProgressInternal reads back.
  if (activeProgress) json.WriteOnly("pn", _progressNotMaxCount);
}

void RunChallenge::DeserializeProgressInternal(const Json& progress) {
  ChallengeSingle::DeserializeProgressInternal(progress);
  ReadProgress(progress, "pn", _progressNotMaxCount);
}

auto ChallengeAbilityUsedManyFights::GainFrom(const EndedFight& fight) const -> Gain {
  const auto slot = SlotOf(fight.playerMonster, abilityId);
  // A monster that holds the ability but never cast it gives 0, which is still an update. One that
  // does not hold it gives no gain.
  return slot ? Gain(CastsBySlot(fight)[*slot]) : std::nullopt;
}

void ChallengeAbilityUsedManyFights::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("abilityId", abilityId);
}

auto ChallengeUseJustOneAbility::GainFrom(const EndedFight& fight) const -> Gain {
  const auto slot = SlotOf(fight.playerMonster, abilityId);
  if (!slot || !fight.playerWon) return std::nullopt;
  std::array casts = CastsBySlot(fight);
  // Clears the allowed slot, so that whatever remains is a cast of another ability. With slot 2,
  // casts of {0, 0, 5} become all zero and count, while {2, 0, 5} leaves {2, 0, 0} and does not.
  casts[*slot] = 0;
  return OneIf(casts == decltype(casts){});
}

void ChallengeUseJustOneAbility::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  // The key speaks of a number, but the value is an ability id, which SlotOf looks up among the
  // monster's final ids.
  json.Member("abilityNumber", abilityId);
}

auto ChallengeBombsCollectedInOneFight::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(Player(fight).bombsCollected >= bombsInOneFight);
}

void ChallengeBombsCollectedInOneFight::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("bombsInOneFight", bombsInOneFight);
}

auto ChallengeBombsCollectedInOneFightPercentage::GainFrom(const EndedFight& fight) const -> Gain {
  // The share is cut to a whole number before it is compared: 2 of 3 bombs give 66, which meets a
  // target of 66 but not one of 66.5.
  return OneIf(WholePercent(Player(fight).bombsCollected, Player(fight).bombsGenerated) >= targetPercentage);
}

void ChallengeBombsCollectedInOneFightPercentage::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("targetPercentage", targetPercentage);
}

auto ChallengeBombsCollectedManyFights::GainFrom(const EndedFight& fight) const -> Gain {
  // The whole count of the fight is the gain, so a fight without any bombs still reports an
  // update, with a gain of 0.
  return Player(fight).bombsCollected;
}

auto ChallengeCoinsCollectedInOneFight::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(Player(fight).coinsCollected >= coinsInOneFight);
}

void ChallengeCoinsCollectedInOneFight::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("coinsInOneFight", coinsInOneFight);
}

auto ChallengeCoinsCollectedInOneFightPercentage::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(WholePercent(Player(fight).coinsCollected, Player(fight).coinsGenerated) >= targetPercentage);
}

void ChallengeCoinsCollectedInOneFightPercentage::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("targetPercentage", targetPercentage);
}

auto ChallengeCoinsCollectedManyFights::GainFrom(const EndedFight& fight) const -> Gain {
  return Player(fight).coinsCollected;
}

auto ChallengeCriticalHitCountManyFights::GainFrom(const EndedFight& fight) const -> Gain {
  return Player(fight).criticalHitCount_enemy;
}

auto ChallengeMinimumCriticalDamageCount::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(fight.playerWon && Player(fight).criticalHitCount_enemy >= howManyInOneFight);
}

void ChallengeMinimumCriticalDamageCount::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("howManyInOneFight", howManyInOneFight);
}

auto ChallengeCriticalDamageInRow::GainFrom(const EndedFight& fight) const -> Gain {
  // A lost fight gives no gain and leaves the run alone. A win with a critical hit gives 1; a win
  // without one gives the negated length, so a run of 4 gets -4 and is back at 0.
  return fight.playerWon ? ExtendOrBreak(Player(fight).criticalHitCount_enemy > 0) : std::nullopt;
}

auto ChallengeWithoutCriticalDamageInRow::GainFrom(const EndedFight& fight) const -> Gain {
  return fight.playerWon ? ExtendOrBreak(Player(fight).criticalHitCount_enemy == 0) : std::nullopt;
}

auto ChallengeDefeatMonstersInARow::GainFrom(const EndedFight& fight) const -> Gain {
  // Each fight has a say here, as a loss is the very thing that breaks the run.
  return ExtendOrBreak(fight.playerWon);
}

auto ChallengeDefeatAtCertainHours::GainFrom(const EndedFight& fight) const -> Gain {
  const Ticks time = fight.challengeFightActions.fightEndTime.timeOfDay();
  // A start before the end is a plain window. Otherwise it reaches over midnight: from 22:00 to
  // 06:00, 23:30 passes the first test and 05:00 the second. Equal times take this second form
  // too, and then the whole day is inside.
  const bool isInside =
      startTime < endTime ? time >= startTime && time <= endTime : time >= startTime || time <= endTime;
  return OneIf(fight.playerWon && isInside);
}

void ChallengeDefeatAtCertainHours::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  MapTimeOfDay(json, "startTime", startTime);
  MapTimeOfDay(json, "endTime", endTime);
}

auto ChallengeDefeatInTime::GainFrom(const EndedFight& fight) const -> Gain {
  const ChallengeFightInfo& info = fight.challengeFightActions;
  // The limit is tested for presence before it is read. A fight that takes exactly the limit
  // counts.
  return OneIf(fight.playerWon && targetMatchTimerInSeconds &&
               ToSeconds(info.fightEndTime - info.fightStartTime) <= *targetMatchTimerInSeconds);
}

void ChallengeDefeatInTime::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("targetMatchTimerInSeconds", targetMatchTimerInSeconds);
}

auto ChallengeDefeatMonster::GainFrom(const EndedFight& fight) const -> Gain {
  if (enemyMonsterId && *enemyMonsterId != fight.enemyMonster.monsterId()) return std::nullopt;
  const auto& species = fight.enemyMonster.baseMonster();
  // An absent enemyMonsterTypeNot equals no type, so it rules nothing out. An enemy without a
  // known species cannot be ruled out by type either.
  if (species && enemyMonsterTypeNot == static_cast<int>(species->type)) return std::nullopt;
  // The list must name the kind of fight, so with an empty list no fight counts.
  return OneIf(fight.playerWon && std::ranges::find(fightType, fight.fightType) != fightType.end());
}

void ChallengeDefeatMonster::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("generateFromUserLevel", generateFromUserLevel);
  json.Member("enemyMonsterId", enemyMonsterId);
  // The value under this key is compared with the enemy's species, as the type that does not
  // count.
  json.Member("userMonsterType", enemyMonsterTypeNot);
  json.Member("fightType", fightType);
}

auto ChallengeDefeatMonstersWithLowHealthFixed::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(fight.playerWon && Player(fight).lifeOnEnd <= remainingLife);
}

void ChallengeDefeatMonstersWithLowHealthFixed::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  // Under this key the value is in health points here: 50 means at most 50 points left, whatever
  // the maximum. The two percentage challenges use the same key for a share.
  json.Member("percentageOfLife", remainingLife);
}

auto ChallengeDefeatMonstersWithLowHealthPercentage::GainFrom(const EndedFight& fight) const -> Gain {
  return OneIf(fight.playerWon && IsAtMostPercent(Player(fight).lifeOnEnd, fight, maxPercentageRemainingLife));
}

void ChallengeDefeatMonstersWithLowHealthPercentage::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("percentageOfLife", maxPercentageRemainingLife);
}

auto ChallengeDefeatMonstersWithoutFullyRestedPercentage::GainFrom(const EndedFight& fight) const -> Gain {
  // Looks at the health at the start, not the end, so healing or damage during the fight makes no
  // difference.
  return OneIf(fight.playerWon && IsAtMostPercent(Player(fight).lifeOnStart, fight, maxPercentageOfStartingLife));
}

void ChallengeDefeatMonstersWithoutFullyRestedPercentage::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("percentageOfLife", maxPercentageOfStartingLife);
}

auto ChallengeUseCookie::GainFrom(const EndedFight& fight) const -> Gain {
  // Stays absent until a matching cookie turns up, so a fight without one reports no update.
  // Without a cookieId the kinds add up: 2 of one and 3 of another give 5.
  Gain eaten;
  for (const auto& [cookie, uses] : Player(fight).cookiesUsed) {
    if (!cookieId || cookie == *cookieId) eaten = eaten.value_or(0) + uses;
  }
  return eaten;
}

void ChallengeUseCookie::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  json.Member("cookieID", cookieId);
}

}  // namespace fk
