// The challenges that count what happens between fights: hires, level-ups, healing and steps.
#pragma once

#include "challenges/challenge_base.h"

namespace fk {

// Counts events of the monster that it is bound to.
class TeamChallenge : public ChallengeSingle, public IMonsterChallenge {
 protected:
  ChallengeEventResult CountFor(const OwnedMonster& monster) {
    return Concerns(monster) ? Advance(1) : ChallengeEventResult{};
  }
};

class ChallengeHireMonster : public TeamChallenge, public IChallengeEventUserBoughtNewMonster {
 public:
  ChallengeEventResult UserBoughtNewMonster(const OwnedMonster& monster) override { return CountFor(monster); }
};

class ChallengeRestoreMonsterHealth : public TeamChallenge,
                                      public IChallengeEventUserRestoredMonsterHealth,
                                      public IActivateChallengeRandomly {
 public:
  ChallengeEventResult UserRestoredMonsterHealth(const OwnedMonster& monster) override { return CountFor(monster); }
};

class LevelUpChallenge : public TeamChallenge,
                         public IChallengeEventUserMonsterLevelUp,
                         public IActivateChallengeRandomly {};

class ChallengeLevelUpOneMonsterXTimes : public LevelUpChallenge {
 public:
  ChallengeEventResult UserMonsterLevelUp(const OwnedMonster& monster) override { return CountFor(monster); }
};

// Level-ups that end on exactly this level.
class ChallengeLevelUp : public LevelUpChallenge {
 public:
  ChallengeEventResult UserMonsterLevelUp(const OwnedMonster& monster) override;
  void MapJson(JsonMapper& json) override;

  std::int64_t toWhatLevel = 0;
};

// The target is a level. The progress follows the player's monsters, so it can be completed without any event.
class ChallengeLevelUpOneMonsterToLevel : public LevelUpChallenge {
 public:
  std::int64_t progressCount() const override;
  ChallengeEventResult UserMonsterLevelUp(const OwnedMonster& monster) override;
};

class ChallengeStepsWalked : public ChallengeSingle,
                             public IChallengeEventPedometerCheck,
                             public IActivateChallengeRandomly {
 public:
  ChallengeEventResult UserTookSomeSteps(int newSteps) override { return Advance(newSteps); }
};

}  // namespace fk
