// The challenges that count at the end of a fight. Unless a comment speaks of wins, a lost fight counts too.
#pragma once

#include "challenges/challenge_base.h"

namespace fk {

class FightChallenge : public ChallengeSingle, public IChallengeEventUserEndedFight, public IMonsterChallenge {
 public:
  ChallengeEventResult UserEndedFight(const EndedFight& fight) final;

 protected:
  // Absent when the fight does not count. A gain of 0 is still reported as an update.
  using Gain = std::optional<std::int64_t>;
  static Gain OneIf(bool counts) { return counts ? Gain(1) : std::nullopt; }

 private:
  virtual Gain GainFrom(const EndedFight& fight) const = 0;
};

class RandomFightChallenge : public FightChallenge, public IActivateChallengeRandomly {};

// Its progress is the length of the current run, which only fights and the progress object can set.
class RunChallenge : public RandomFightChallenge {
 public:
  std::int64_t progressCount() const override { return _progressNotMaxCount; }
  void SetProgressCount(std::int64_t) override {}

 protected:
  Gain ExtendOrBreak(bool extends) const { return extends ? 1 : -_progressNotMaxCount; }
  void StoreProgress(std::int64_t count) override { _progressNotMaxCount = count; }
  void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const override;
  void DeserializeProgressInternal(const Json& progress) override;

 private:
  std::int64_t _progressNotMaxCount = 0;
};

// Casts of one ability.
class ChallengeAbilityUsedManyFights : public FightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int abilityId = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins without a cast of any other ability, or of any at all.
class ChallengeUseJustOneAbility : public FightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int abilityId = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Fights with at least so many bombs touched.
class ChallengeBombsCollectedInOneFight : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int bombsInOneFight = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Fights with at least this share of the bombs touched.
class ChallengeBombsCollectedInOneFightPercentage : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  double targetPercentage = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

class ChallengeBombsCollectedManyFights : public RandomFightChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

// Fights with at least so many coins collected.
class ChallengeCoinsCollectedInOneFight : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int coinsInOneFight = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Fights with at least this share of the coins collected.
class ChallengeCoinsCollectedInOneFightPercentage : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  double targetPercentage = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

class ChallengeCoinsCollectedManyFights : public RandomFightChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

class ChallengeCriticalHitCountManyFights : public RandomFightChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins with at least so many critical hits.
class ChallengeMinimumCriticalDamageCount : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int howManyInOneFight = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins in a row with a critical hit. A lost fight does not break the run.
class ChallengeCriticalDamageInRow : public RunChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins in a row without one. Nor does a lost fight break this run.
class ChallengeWithoutCriticalDamageInRow : public RunChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

class ChallengeDefeatMonstersInARow : public RunChallenge {
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins that end within a window of local time, both ends included. It may reach over midnight.
class ChallengeDefeatAtCertainHours : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  Ticks startTime = 0;  // Since midnight.
  Ticks endTime = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins that take at most so long. Without a limit, none counts.
class ChallengeDefeatInTime : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  std::optional<float> targetMatchTimerInSeconds;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins in the listed kinds of fight.
class ChallengeDefeatMonster : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  int generateFromUserLevel = 0;  // Carried, but never read.
  std::optional<int> enemyMonsterId;
  std::optional<int> enemyMonsterTypeNot;  // The TMonsterType that does not count.
  std::vector<FightType> fightType;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins with at most so many health points left.
class ChallengeDefeatMonstersWithLowHealthFixed : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  float remainingLife = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins with at most this share of the health left.
class ChallengeDefeatMonstersWithLowHealthPercentage : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  float maxPercentageRemainingLife = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Wins begun with at most this share of the health.
class ChallengeDefeatMonstersWithoutFullyRestedPercentage : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  float maxPercentageOfStartingLife = 0;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

// Cookies eaten, of one kind or of any.
class ChallengeUseCookie : public RandomFightChallenge {
 public:
  void MapJson(JsonMapper& json) override;

  std::optional<int> cookieId;

 private:
  Gain GainFrom(const EndedFight& fight) const override;
};

}  // namespace fk
