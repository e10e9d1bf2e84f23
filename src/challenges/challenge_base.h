#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/challenge_interfaces.h"
#include "engine/date_time.h"
#include "engine/json_fwd.h"
#include "records/record_map.h"

namespace fk {

class ChallengeSingle;
template <class Base>
class RecordTypes;

// The numbers are stored.
enum class DeviceFeatures { AR = 1, NoAR = 2, Pedometer = 3 };

// A goal that the player's actions advance. The catalogue has one object for each id, which counts the completions (the
// passive progress); the active list has a copy of it, which carries the running (active) progress.
class ChallengeBase {
 public:
  using Finder = std::function<std::shared_ptr<ChallengeBase>(std::int64_t id)>;

  ChallengeBase();
  virtual ~ChallengeBase() = default;

  virtual bool IsCompleted() const = 0;
  // The single challenge in force: for a chain its current step, and null when it has none.
  virtual ChallengeSingle* GetChallengeSingle() = 0;
  // Whose texts and icon the player sees: that single, or the chain itself when it has none.
  const ChallengeBase& ShownPart();
  // Counts a completion, on the catalogue object.
  virtual void Complete() { ++currentCompletionCount; }

  template <class Kind>
  bool Is() const {
    return dynamic_cast<const Kind*>(this) != nullptr;
  }
  virtual std::string ToString() const = 0;
  const std::string& analyticsName() const;

  // The catalogue members.
  virtual void MapJson(JsonMapper& json);
  // A deep copy of those alone. All else starts afresh.
  static std::shared_ptr<ChallengeBase> Instantiate(const ChallengeBase& challenge);

  // Progress. A reader takes the keys of both parts, and ignores a value of the wrong kind.
  std::string SerializeProgress(bool activeProgress) const;
  void DeserializeProgress(const Json& progress) { DeserializeProgressInternal(progress); }

  // Lists. For a broken text the readers throw JsonError and leave the list as it was.
  static std::string SerializeList(const RecordList<ChallengeBase>& list);
  static void DeserializeList(std::string_view jsonData, RecordList<ChallengeBase>& list);
  static std::string SerializeIdList(const RecordList<ChallengeBase>& list);
  static std::string SerializeProgressList(const RecordList<ChallengeBase>& list, bool activeProgress);
  static void DeserializeProgressListById(std::string_view jsonIdData, std::string_view jsonProgressData,
                                          const RecordList<ChallengeBase>& list);
  // Refills the list with copies of what the finder knows.
  static void ReconstructFromIdAndProgress(std::string_view jsonIdData, std::string_view jsonProgressData,
                                           const Finder& finder, RecordList<ChallengeBase>& list);

  std::int64_t id = 0;                  // 0 for every step of a chain.
  std::int64_t maxCompletionCount = 0;  // 0 for no limit.
  int sortingOrder = 0;
  // Shown as they stand, in every language.
  std::string caption;
  std::string description;
  std::string caption_EN;  // For analytics.
  std::string icon;
  std::vector<DeviceFeatures> requiredFeatures;
  int requiredLvl = 0;  // Of the player's best monster.
  bool canCancel = false;

  // Passive progress.
  std::int64_t currentCompletionCount = 0;
  // Active progress.
  bool newlyAdded = true;
  Ticks timestamp;         // When the object was made, in UTC.
  bool dismissed = false;  // Only chains stay in the list when they are dismissed.

 protected:
  std::string AnalyticsNameOf(std::string_view title) const;

  // One challenge's progress object, as something to write.
  struct Progress {
    void MapJson(JsonMapper& json) { challenge->SerializeProgressInternal(json, active); }

    const ChallengeBase* challenge = nullptr;
    bool active = false;
  };
  static std::vector<Progress> ProgressOf(const RecordList<ChallengeBase>& list, bool activeProgress);

  // An override calls its base first.
  virtual void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const;
  virtual void DeserializeProgressInternal(const Json& progress);
  // Each sets the value if the key is there and fits it.
  static void ReadProgress(const Json& progress, const char* key, bool& value);
  static void ReadProgress(const Json& progress, const char* key, int& value);
  static void ReadProgress(const Json& progress, const char* key, std::int64_t& value);

 private:
  mutable std::string analyticsName_;
};

// A challenge that counts towards a target, and pays coins when it is collected.
class ChallengeSingle : public ChallengeBase {
 public:
  virtual std::int64_t progressCount() const { return progressCount_; }
  virtual void SetProgressCount(std::int64_t count) { progressCount_ = count; }

  bool IsCompleted() const override { return progressCount() >= targetCount; }
  ChallengeSingle* GetChallengeSingle() override { return this; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json) override;

  int rewardCurrency1 = 0;
  std::int64_t targetCount = 0;

 protected:
  // Adds to the progress, up to the target. A completed challenge changes no more.
  ChallengeEventResult Advance(std::int64_t gain);
  // Where Advance puts its result.
  virtual void StoreProgress(std::int64_t count) { SetProgressCount(count); }

  void SerializeProgressInternal(JsonMapper& json, bool activeProgress) const override;
  void DeserializeProgressInternal(const Json& progress) override;

 private:
  std::int64_t progressCount_ = 0;
};

void RegisterRecordTypes(RecordTypes<ChallengeBase>& types);

}  // namespace fk
