#pragma once

#include <string>
#include <string_view>

#include "records/record_map.h"

namespace fk {

class POIPlace;

// A challenge with a place on the map.
class IChallengeInfoAddSpecificPOIPlace {
 public:
  virtual ~IChallengeInfoAddSpecificPOIPlace() = default;
  // Null while it has none.
  virtual std::shared_ptr<POIPlace> AddSpecificPOIPlace() = 0;
};

// One challenge, of the catalogue or active.
// TODO: its members, its kinds, and their text forms.
class ChallengeBase {
 public:
  virtual ~ChallengeBase() = default;

  // The single challenge in force: for a chain, its current step.
  virtual ChallengeBase* GetChallengeSingle() { return this; }

  // The readers throw JsonError for a broken text.
  static void DeserializeList(std::string_view jsonData, RecordList<ChallengeBase>& list);
  static std::string SerializeIdList(const RecordList<ChallengeBase>& list);
  static std::string SerializeProgressList(const RecordList<ChallengeBase>& list, bool activeProgress);
  static void DeserializeProgressListById(std::string_view jsonIdData, std::string_view jsonProgressData,
                                          const RecordList<ChallengeBase>& list);
};

}  // namespace fk
