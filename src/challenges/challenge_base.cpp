#include "challenges/challenge_base.h"

#include "engine/json_reader.h"

namespace fk {

// TODO: everything below. The readers only check that their texts are JSON.
void ChallengeBase::DeserializeList(std::string_view jsonData, RecordList<ChallengeBase>&) {
  json_reader::Parse(jsonData);
}
std::string ChallengeBase::SerializeIdList(const RecordList<ChallengeBase>&) { return "[]"; }
std::string ChallengeBase::SerializeProgressList(const RecordList<ChallengeBase>&, bool) { return "[]"; }
void ChallengeBase::DeserializeProgressListById(std::string_view jsonIdData, std::string_view jsonProgressData,
                                                const RecordList<ChallengeBase>&) {
  json_reader::Parse(jsonIdData);
  json_reader::Parse(jsonProgressData);
}

}  // namespace fk
