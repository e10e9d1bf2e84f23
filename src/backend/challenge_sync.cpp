/*
 * Carries the store's four challenge texts to the backend and takes the backend's back.
 * MarkChanged notes a change, Send puts the current texts in a request, and OnAnswer compares what
 * was sent with what the game holds by then, to decide whether another request must follow. A
 * record from the backend, whether an answer or part of the account, has to be newer by
 * prevUpdateTimestamp before it has an effect.
 */
#include "backend/challenge_sync.h"

#include <optional>
#include <utility>

#include "backend/backend_api.h"
#include "challenges/challenge_base.h"
#include "challenges/challenges_manager.h"
#include "engine/json.h"
#include "engine/log.h"
#include "exploration/geofence_manager.h"
#include "records/date_helper.h"
#include "records/time_delta.h"
#include "records/user_challenges.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// As a request's randomChallengeCountUpdateTimestamp, it has the backend store its own time.
constexpr Ticks kStampNow = 1;

}  // namespace

ChallengeSync::Texts ChallengeSync::Texts::Of(const UserChallenges& record) {
  return {record.challengesId, record.challengesProgress, record.activeChallengesId, record.activeChallengesProgress};
}

void ChallengeSync::Texts::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, challengesId, challengesProgress, activeChallengesId, activeChallengesProgress);
}

// The marks stay set while a request is out, so a save made in between still knows of the change,
// and lastSent_ lets Merge recognise that request after a restart.
void ChallengeSync::MapJson(JsonMapper& json) {
  json.Member("changed", changed_);
  json.Member("needsStamp", needsStamp_);
  json.Member("lastSent", lastSent_);
}

void ChallengeSync::MarkChanged(bool needsRandomChallengeStamp) {
  changed_ = true;
  // The second flag tells a stamp asked for during a flight from one that the flying request
  // already carries.
  if (needsRandomChallengeStamp) needsStamp_ = stampAskedSinceSend_ = true;
}

void ChallengeSync::Send(Action onDone) {
  // Queued before the checks, so that a caller who comes while a request is out is served by the
  // next one, or by OnAnswer if none is needed.
  if (onDone) waiting_.push_back(std::move(onDone));
  // Until the load sequence has ended, the backend may hold a newer state than this one.
  const bool isCurrent = AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate &&
                         !store_.challengesAwaitRefetch;
  if (!changed_ || unanswered_ || !isCurrent || !store_.userInfo->HasDeviceId()) return;

  const auto sent = std::make_shared<const Texts>(CurrentTexts());
  lastSent_ = *sent;
  // Holds a weak reference while the callback below owns the texts, so dropping the call with its
  // callback makes this one expire.
  unanswered_ = sent;
  stampAskedSinceSend_ = false;

  UserChallenges request;
  request.prevUpdateTimestamp = store_.prevChallengesUpdateTimestamp;
  request.challengesVersion = store_.allChallengesVersion;
  request.challengesId = sent->challengesId;
  request.challengesProgress = sent->challengesProgress;
  request.activeChallengesId = sent->activeChallengesId;
  request.activeChallengesProgress = sent->activeChallengesProgress;
  if (needsStamp_) request.randomChallengeCountUpdateTimestamp = kStampNow;

  const auto onAnswer = [this, sent, onDone = std::exchange(waiting_, {})](std::shared_ptr<UserChallenges> answer) {
    OnAnswer(answer.get(), *sent, onDone);
  };
  BackendAPI::instance().UpdateChallenges(request, {&store_, onAnswer});
}

void ChallengeSync::Resume() {
  if (unanswered_ && unanswered_->expired()) unanswered_.reset();
  Send();
}

void ChallengeSync::OnAnswer(const UserChallenges* answer, const Texts& sent, std::vector<Action> onDone) {
  unanswered_.reset();
  // The texts decide, because some changes set no mark.
  const bool hasMovedOn = CurrentTexts() != sent;
  // A stamp asked for before the send went with the request; one asked for since makes another
  // request due even if the texts are the same.
  needsStamp_ = stampAskedSinceSend_;
  changed_ = hasMovedOn || needsStamp_;

  if (answer && IsNewer(*answer)) {
    // Taken even if the game has moved on, because the next request names the backend's latest
    // timestamp.
    TakeTimestamps(*answer);
    // A rebuild would also drop what the texts do not hold, such as a challenge's generated place.
    if (!hasMovedOn && Texts::Of(*answer) != sent) TakeTexts(*answer);
    GeofenceManager::instance().AddChallengeGeofences();
  }

  Send();
  // With nothing left to send, no later answer would reach those who joined during the flight, so
  // they are called now.
  if (!changed_) std::ranges::move(std::exchange(waiting_, {}), std::back_inserter(onDone));
  for (const Action& done : onDone) done();
}

void ChallengeSync::Merge(const UserChallenges& record) {
  if (!IsNewer(record)) return;
  TakeTimestamps(record);
  // With A sent, its answer lost and the game now at B, a record that holds A leaves B and its
  // marks alone. An empty lastSent_ equals no record, so the record then wins.
  if (store_.challengesAwaitRefetch || Texts::Of(record) != lastSent_) {
    changed_ = needsStamp_ = stampAskedSinceSend_ = false;
    lastSent_.reset();
    waiting_.clear();
    TakeTexts(record);
  }
  GeofenceManager::instance().AddChallengeGeofences();
}

ChallengeSync::Texts ChallengeSync::CurrentTexts() const {
  return {store_.allChallengesIdJSON(), store_.allChallengesProgressJSON(), store_.activeChallengesIdJSON(),
          store_.activeChallengesProgressJSON()};
}

bool ChallengeSync::IsNewer(const UserChallenges& record) const {
  return record.prevUpdateTimestamp > store_.prevChallengesUpdateTimestamp;
}

void ChallengeSync::TakeTimestamps(const UserChallenges& record) {
  store_.prevChallengesUpdateTimestamp = record.prevUpdateTimestamp;
  store_.randomChallengeCountUpdateTimestamp = record.randomChallengeCountUpdateTimestamp;
  std::optional<Ticks>& stamp = store_.randomChallengeCountUpdateTimestamp;
  if (stamp) stamp = DateHelper::WithinCalendar(*stamp) - TimeDelta::timeDelta();
}

void ChallengeSync::TakeTexts(const UserChallenges& record) {
  // Stored before they are parsed, so an unreadable text is kept here even though the lists may
  // not be rebuilt from it.
  store_._allChallengesIdJSON = record.challengesId;
  store_._allChallengesProgressJSON = record.challengesProgress;
  store_._activeChallengesIdJSON = record.activeChallengesId;
  store_._activeChallengesProgressJSON = record.activeChallengesProgress;

  ChallengesManager& challenges = ChallengesManager::instance();
  try {
    // Checked first, so that a broken text leaves both lists as they are.
    for (const std::string& text : {record.activeChallengesId, record.activeChallengesProgress}) {
      if (!text.empty()) json_reader::Parse(text);
    }
    ChallengeBase::DeserializeProgressListById(record.challengesId, record.challengesProgress,
                                               challenges.allChallenges);
    challenges.ReconstructActive(record.activeChallengesId, record.activeChallengesProgress);
  } catch (const JsonError& error) {
    // The backend only keeps these texts for us, so refusing them would lock the player out for good.
    LogWarning("The backend's challenge progress is unreadable: {}", error.what());
  }
}

}  // namespace fk
