#pragma once

#include "challenges/challenge_base.h"

namespace fk {

// A chain: steps that are challenges themselves, of which one is current. It counts as completed whenever that step
// is, or when it has none.
class ChallengeContinuous : public ChallengeBase {
 public:
  static constexpr std::uint8_t kNoPercent = 101;

  // Null when the index lies outside the steps, as after a new catalogue has shortened the chain.
  ChallengeBase* currentChallenge() const;
  bool hasCurrentChallenge() const {
    return currentChallengeInList >= 0 && currentChallengeInList < std::ssize(allChallenges);
  }
  // kNoPercent unless the current step is a single.
  virtual std::uint8_t GetProgressInPercent() const;
  std::string analyticsNameWithSubchallenge() const;

  std::string allChallengesJSON() const { return SerializeList(allChallenges); }
  void SetAllChallengesJSON(const std::string& text) { DeserializeList(text, allChallenges); }

  bool IsCompleted() const override;
  ChallengeSingle* GetChallengeSingle() override;
  std::string ToString() const override;
  void MapJson(JsonMapper& json) override;

  RecordList<ChallengeBase> allChallenges;
  int currentChallengeInList = 0;

 protected:
  void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const override;
  void DeserializeProgressInternal(const Json& progress) override;
};

// Starts when the player walks into a circle on the map.
class ChallengeChainEnterArea : public ChallengeContinuous, public IActivateChallengeOnGPSCoordinates {
 public:
  bool PositionChanged(double newLon, double newLat) override;
  void Complete() override;
  void MapJson(JsonMapper& json) override;

  std::shared_ptr<Place> generateAtPlace;
  double generateAtDistanceInKm = 0;
  std::string placeName;
  bool prevPositionWasOut = true;

 protected:
  void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const override;
  void DeserializeProgressInternal(const Json& progress) override;
};

// Starts when the player acquires its monster.
class ChallengeChainHireMonster : public ChallengeContinuous,
                                  public IActivateChallengeOnAcquireMonster,
                                  public IMonsterChallenge {
 public:
  bool UserGetNewMonster(const OwnedMonster& monster) const override { return Concerns(monster); }
};

}  // namespace fk
