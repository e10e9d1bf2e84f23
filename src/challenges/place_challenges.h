#pragma once

#include <limits>

#include "challenges/challenge_base.h"
#include "exploration/place.h"

namespace fk {

// A challenge at one place on the map. If the place names no monster, one is drawn, and kept with the progress.
class PlaceChallenge : public ChallengeSingle, public IChallengeInfoAddSpecificPOIPlace, public IMonsterChallenge {
 public:
  static constexpr int kNoMonster = -1;

  std::shared_ptr<POIPlace> AddSpecificPOIPlace() override;
  void MapJson(JsonMapper& json) override;

  std::shared_ptr<Place> monsterAtPlace;
  int generatedMonsterId = kNoMonster;

 protected:
  // Counts one if that is its place.
  ChallengeEventResult CountAt(const Place* place);
  int DrawMonsterOnce();

  void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const override;
  void DeserializeProgressInternal(const Json& progress) override;
};

// Wins at a place that the catalogue gives.
class ChallengeDefeatMonsterAtPOI : public PlaceChallenge, public IChallengeEventUserEndedFight {
 public:
  ChallengeEventResult UserEndedFight(const EndedFight& fight) override;
};

// Conversations at a place that appears east of the player. What becomes of the fight does not matter.
class ChallengeDefeatMonsterAtGeneratedPlace : public PlaceChallenge, public IChallengeEventUserEndedConversation {
 public:
  ChallengeEventResult UserEndedConversation(const Place* place) override { return CountAt(place); }
  std::shared_ptr<POIPlace> AddSpecificPOIPlace() override;
  // Keeps the place for ten minutes, and for as long as no position is known.
  void GenerateRandomPlace();
  void OnCoordinatesChanged(double longitude, double latitude, float accuracy);
  void MapJson(JsonMapper& json) override;

  std::optional<int> generateEnemyMonsterId;  // Absent or kNoMonster for a random one.
  float generateEnemyMonsterDistanceInKm = 0;
  int conversationIdBeforeFight = 0;
  InteractionType interactionType = InteractionType::Fight;
  double currLon = std::numeric_limits<double>::quiet_NaN();
  double currLat = std::numeric_limits<double>::quiet_NaN();
  DateTime _lastTimeGenerated{1};  // UTC.
};

void RegisterRecordTypes(RecordTypes<Place>& types);

}  // namespace fk
