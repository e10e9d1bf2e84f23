// How challenges are started and fed. A class takes part in something by deriving from its interface.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fight/fight_types.h"

namespace fk {

class OwnedMonster;
class Place;
class POIPlace;
struct ChallengeFightInfo;

struct ChallengeEventResult {
  void OrOperationOnBothFieldsWith(ChallengeEventResult other) {
    wasUpdated |= other.wasUpdated;
    wasCompleted |= other.wasCompleted;
  }
  std::string ToString() const;
  bool operator==(const ChallengeEventResult&) const = default;

  bool wasUpdated = false;
  // By this very event.
  bool wasCompleted = false;
};

// Activation, of catalogue objects.

class IActivateChallengeRandomly {
 public:
  virtual ~IActivateChallengeRandomly() = default;
  // Its weight in the draw.
  int chanceToGenerate = 0;
};

class IActivateChallengeOnAcquireMonster {
 public:
  virtual ~IActivateChallengeOnAcquireMonster() = default;
  virtual bool UserGetNewMonster(const OwnedMonster& monster) const = 0;
};

class IActivateChallengeOnGPSCoordinates {
 public:
  virtual ~IActivateChallengeOnGPSCoordinates() = default;
  virtual bool PositionChanged(double newLon, double newLat) = 0;
};

// Events, for active challenges.

struct EndedFight {
  const OwnedMonster& playerMonster;
  const OwnedMonster& enemyMonster;
  bool playerWon;
  FightType fightType;
  const Place* place;  // Null for a fight that was not chosen on the map.
  const ChallengeFightInfo& challengeFightActions;
};

class IChallengeEventUserEndedFight {
 public:
  virtual ~IChallengeEventUserEndedFight() = default;
  virtual ChallengeEventResult UserEndedFight(const EndedFight& fight) = 0;
};

class IChallengeEventUserEndedConversation {
 public:
  virtual ~IChallengeEventUserEndedConversation() = default;
  virtual ChallengeEventResult UserEndedConversation(const Place* place) = 0;
};

class IChallengeEventUserBoughtNewMonster {
 public:
  virtual ~IChallengeEventUserBoughtNewMonster() = default;
  virtual ChallengeEventResult UserBoughtNewMonster(const OwnedMonster& monster) = 0;
};

class IChallengeEventUserRestoredMonsterHealth {
 public:
  virtual ~IChallengeEventUserRestoredMonsterHealth() = default;
  virtual ChallengeEventResult UserRestoredMonsterHealth(const OwnedMonster& monster) = 0;
};

class IChallengeEventUserMonsterLevelUp {
 public:
  virtual ~IChallengeEventUserMonsterLevelUp() = default;
  // The monster has its new experience already.
  virtual ChallengeEventResult UserMonsterLevelUp(const OwnedMonster& monster) = 0;
};

class IChallengeEventPedometerCheck {
 public:
  virtual ~IChallengeEventPedometerCheck() = default;
  virtual ChallengeEventResult UserTookSomeSteps(int newSteps) = 0;
};

// Information.

// A challenge with a place on the map.
class IChallengeInfoAddSpecificPOIPlace {
 public:
  virtual ~IChallengeInfoAddSpecificPOIPlace() = default;
  // Null while it has none.
  virtual std::shared_ptr<POIPlace> AddSpecificPOIPlace() = 0;
};

// A challenge that may be bound to one of the player's monsters. Releasing that monster dismisses it.
class IMonsterChallenge {
 public:
  virtual ~IMonsterChallenge() = default;
  bool Concerns(const OwnedMonster& monster) const;

  // A catalogue id; absent for any monster.
  std::optional<int> userMonsterId;
};

}  // namespace fk
