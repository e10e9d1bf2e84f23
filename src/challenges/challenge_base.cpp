/*
 * Gives a challenge two separate JSON forms. MapJson carries the catalogue members, and
 * Instantiate copies an object by way of them; the progress functions carry what play changes,
 * under short keys. Saved progress comes as two parallel arrays, ids and progress objects, which
 * are either laid onto the challenges of a list or used to build new copies of originals that a
 * finder supplies. ChallengeSingle puts its count into both forms, and raises it through Advance.
 */
#include "challenges/challenge_base.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "records/analytics_name.h"
#include "records/owned_monster.h"
#include "records/serialization_helper.h"

namespace fk {
namespace {

using ProgressById = std::vector<std::pair<std::int64_t, Json>>;

// Empty unless the texts are two arrays that match.
ProgressById ReadProgressById(std::string_view idText, std::string_view progressText, std::string_view reader) {
  // An empty text becomes a null value and never reaches the parser, so it ends at the array check
  // below with no entries.
  const Json ids = idText.empty() ? Json() : ParseJson(idText);
  const Json progress = progressText.empty() ? Json() : ParseJson(progressText);
  if (!ids.is_array() || !progress.is_array()) return {};
  // Ids and progress belong together by position alone. With 3 ids and 2 progress objects nothing
  // tells which one is missing, so all are dropped rather than risk giving a challenge the
  // progress of another.
  if (ids.size() != progress.size()) {
    LogError("ERROR: {} - (progressArray.Count != idList.Count)", reader);
    return {};
  }
  ProgressById entries;
  for (size_t i = 0; i < ids.size(); ++i) {
    // A wrong id costs only its own pair. Both arrays are read at the same index, so the pairs
    // after it still match.
    if (ids[i].is_number_integer()) entries.emplace_back(ids[i].get<std::int64_t>(), progress[i]);
  }
  return entries;
}

}  // namespace

std::string ChallengeEventResult::ToString() const {
  return fmt::format("[{}, {}]", wasUpdated ? "True" : "False", wasCompleted ? "True" : "False");
}

bool IMonsterChallenge::Concerns(const OwnedMonster& monster) const {
  // Without an id the challenge concerns every monster.
  return !userMonsterId || *userMonsterId == monster.monsterId();
}

// A copy made by Instantiate gets the present time too, until saved progress that holds a
// timestamp replaces it.
ChallengeBase::ChallengeBase() : timestamp(WallClock::UtcNow().ticks) {}

const ChallengeBase& ChallengeBase::ShownPart() {
  const ChallengeBase* single = GetChallengeSingle();
  return single ? *single : *this;
}

std::string ChallengeBase::AnalyticsNameOf(std::string_view title) const {
  constexpr int kIdDigits = 4;
  return AnalyticsName(id, title, kIdDigits);
}

const std::string& ChallengeBase::analyticsName() const {
  // Worked out at the first call and then kept, so id and caption_EN must be set before that;
  // later changes to them do not show in the name.
  if (analyticsName_.empty()) analyticsName_ = AnalyticsNameOf(caption_EN);
  return analyticsName_;
}

void ChallengeBase::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, maxCompletionCount, sortingOrder, caption, caption_EN, description, icon, requiredFeatures,
               requiredLvl, canCancel);
  // Here, so that no class that has one of these interfaces can forget its member.
  if (auto* random = dynamic_cast<IActivateChallengeRandomly*>(this)) {
    json.Member("chanceToGenerate", random->chanceToGenerate);
  }
  // Both casts go sideways, to interfaces that ChallengeBase itself does not have, so only the
  // type of the actual object decides whether the member is mapped.
  if (auto* bound = dynamic_cast<IMonsterChallenge*>(this)) json.Member("userMonsterId", bound->userMonsterId);
}

// The argument is known here only by its base, so the copy goes through the registered types to
// keep its real one. A catalogue member that a class leaves out of its MapJson is therefore
// missing from the copy.
std::shared_ptr<ChallengeBase> ChallengeBase::Instantiate(const ChallengeBase& challenge) {
  const auto& types = Singleton<RecordTypes<ChallengeBase>>();
  return types.Unwrap(types.Wrap(challenge));
}

// The wrapper is needed because the object's own MapJson would write the catalogue members; that
// of Progress calls SerializeProgressInternal, and so the override of the actual type.
std::string ChallengeBase::SerializeProgress(bool activeProgress) const {
  return ToJson(Progress{this, activeProgress});
}

// Writes one part or the other, never both, so storing all the progress takes two calls.
void ChallengeBase::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  if (!activeProgress) return json.WriteOnly("cc", currentCompletionCount);
  json.WriteOnly("n", newlyAdded);
  json.WriteOnly("t", timestamp);
  json.WriteOnly("d", dismissed);
}

// The long keys are never written, but win where they are present.
void ChallengeBase::DeserializeProgressInternal(const Json& progress) {
  for (const char* key : {"n", "newlyAdded"}) ReadProgress(progress, key, newlyAdded);
  for (const char* key : {"t", "timestamp"}) ReadProgress(progress, key, timestamp);
  for (const char* key : {"d", "dismissed"}) ReadProgress(progress, key, dismissed);
  for (const char* key : {"cc", "currentCompletionCount"}) ReadProgress(progress, key, currentCompletionCount);
}

void ChallengeBase::ReadProgress(const Json& progress, const char* key, bool& value) {
  const auto found = progress.find(key);
  if (found != progress.end() && found->is_boolean()) value = found->get<bool>();
}

void ChallengeBase::ReadProgress(const Json& progress, const char* key, std::int64_t& value) {
  const auto found = progress.find(key);
  if (found != progress.end() && found->is_number_integer()) value = found->get<std::int64_t>();
}

void ChallengeBase::ReadProgress(const Json& progress, const char* key, int& value) {
  // Starts from the present value, so a missing key passes the range check and changes nothing. A
  // number too large for an int, such as 3000000000, is ignored instead of being cut down to a
  // wrong one.
  std::int64_t wide = value;
  ReadProgress(progress, key, wide);
  if (std::in_range<int>(wide)) value = static_cast<int>(wide);
}

std::string ChallengeBase::SerializeList(const RecordList<ChallengeBase>& list) {
  return SerializationHelper::SerializeList(list);
}

void ChallengeBase::DeserializeList(std::string_view jsonData, RecordList<ChallengeBase>& list) {
  // Filled apart from the caller's list, which is replaced only after the whole text has been read
  // without an exception.
  RecordList<ChallengeBase> read;
  SerializationHelper::DeserializeList(jsonData, read);
  list = std::move(read);
}

std::string ChallengeBase::SerializeIdList(const RecordList<ChallengeBase>& list) {
  std::vector<std::int64_t> ids;
  for (const auto& challenge : list) ids.push_back(challenge->id);
  return ToJson(ids);
}

std::vector<ChallengeBase::Progress> ChallengeBase::ProgressOf(const RecordList<ChallengeBase>& list,
                                                               bool activeProgress) {
  std::vector<Progress> all;
  // The entries hold plain pointers, so they must be written out while the list still keeps its
  // challenges alive.
  for (const auto& challenge : list) all.push_back({challenge.get(), activeProgress});
  return all;
}

std::string ChallengeBase::SerializeProgressList(const RecordList<ChallengeBase>& list, bool activeProgress) {
  return ToJson(ProgressOf(list, activeProgress));
}

void ChallengeBase::DeserializeProgressListById(std::string_view jsonIdData, std::string_view jsonProgressData,
                                                const RecordList<ChallengeBase>& list) {
  for (const auto& [id, progress] : ReadProgressById(jsonIdData, jsonProgressData, "DeserializeProgressListById")) {
    // Ids that the list lacks are passed over, and challenges without an entry keep the progress
    // they have. If two challenges share an id, only the first is updated.
    const auto found = std::ranges::find(list, id, &ChallengeBase::id);
    if (found != list.end()) (*found)->DeserializeProgress(progress);
  }
}

void ChallengeBase::ReconstructFromIdAndProgress(std::string_view jsonIdData, std::string_view jsonProgressData,
                                                 const Finder& finder, RecordList<ChallengeBase>& list) {
  RecordList<ChallengeBase> copies;
  for (const auto& [id, progress] : ReadProgressById(jsonIdData, jsonProgressData, "ReconstructFromIdAndProgress")) {
    // The original is left as it is; the saved progress goes onto the copy. Ids unknown to the
    // finder drop out, the others keep their saved order, and an id saved twice gives two copies.
    if (const auto original = finder(id)) copies.emplace_back(Instantiate(*original))->DeserializeProgress(progress);
  }
  list = std::move(copies);
}

std::string ChallengeSingle::ToString() const {
  return fmt::format("ChallengeSingle. id:{}; caption: {}", id, caption_EN);
}

void ChallengeSingle::MapJson(JsonMapper& json) {
  ChallengeBase::MapJson(json);
  JSON_MEMBERS(json, rewardCurrency1, targetCount);
  // Goes through the virtual getter and setter, not the field, so that a class that keeps its
  // count elsewhere is mapped correctly.
  json.Property("progressCount", *this, &ChallengeSingle::progressCount, &ChallengeSingle::SetProgressCount);
}

ChallengeEventResult ChallengeSingle::Advance(std::int64_t gain) {
  if (IsCompleted()) return {};
  // With 8 of 10 done and a gain of 5, the smaller of 13 and 10 is stored. The result then reports
  // an update and a completion, and the next call ends at the check above.
  StoreProgress(std::min(progressCount() + gain, targetCount));
  return {true, IsCompleted()};
}

void ChallengeSingle::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  ChallengeBase::SerializeProgressInternal(json, activeProgress);
  if (activeProgress) json.WriteOnly("p", progressCount());
}

void ChallengeSingle::DeserializeProgressInternal(const Json& progress) {
  ChallengeBase::DeserializeProgressInternal(progress);
  std::int64_t count = progressCount_;
  for (const char* key : {"p", "progressCount"}) ReadProgress(progress, key, count);
  // Called even when neither key was found, then with the count already stored, so an override has
  // to accept that.
  SetProgressCount(count);
}

}  // namespace fk
