/*
 * Runs a chain by an index into its steps: completion, percentage and the single in force are all
 * asked of the step at that index. Only the reading of saved progress moves the index here. The
 * catalogue form holds the steps as a JSON text inside the JSON, while the active progress holds
 * the index and the progress of each step by position. The area chain also remembers whether the
 * last position was outside its circle, so that it reports entering and not staying.
 */
#include "challenges/challenge_chains.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json.h"
#include "engine/log.h"
#include "exploration/gps_wrapper.h"
#include "exploration/place.h"

namespace fk {

ChallengeBase* ChallengeContinuous::currentChallenge() const {
  if (hasCurrentChallenge()) return allChallenges[currentChallengeInList].get();
  // The message calls ToString, so no ToString of a chain may ask for the current step, or the two
  // would call each other without end.
  LogWarning("currentChallenge is invalid ({}). currentChallengeInList = {}", ToString(), currentChallengeInList);
  return nullptr;
}

std::uint8_t ChallengeContinuous::GetProgressInPercent() const {
  // The cast gives null both for a missing step and for one that is not a single.
  const auto* step = dynamic_cast<const ChallengeSingle*>(currentChallenge());
  if (!step) return kNoPercent;
  // Returned outright, because the sum of float shares below may come out just under 100 and be
  // cut to 99.
  if (currentChallengeInList + 1 == std::ssize(allChallenges) && step->IsCompleted()) return 100;

  const float share = 100.0f / allChallenges.size();
  // Each step has an equal share. With 4 steps, index 2 and 5 of 10 done, that is 25 * 2 + 12.5 =
  // 62.5, returned as 62. A target of 0 counts as a full step and avoids dividing by zero.
  const float ofStep = step->targetCount == 0 ? share : share * step->progressCount() / step->targetCount;
  return static_cast<std::uint8_t>(std::clamp(share * currentChallengeInList + ofStep, 0.0f, 100.0f));
}

std::string ChallengeContinuous::analyticsNameWithSubchallenge() const {
  const ChallengeBase* step = currentChallenge();
  // Built anew at each call, unlike analyticsName, because the index in it changes as the chain
  // moves on.
  return AnalyticsNameOf(fmt::format("{:02}_{}__{}", currentChallengeInList, caption_EN, step ? step->caption_EN : ""));
}

bool ChallengeContinuous::IsCompleted() const {
  const ChallengeBase* step = currentChallenge();
  return !step || step->IsCompleted();
}

ChallengeSingle* ChallengeContinuous::GetChallengeSingle() {
  ChallengeBase* step = currentChallenge();
  // Asks the step instead of casting it, so a step that is itself a chain answers with its own
  // current single.
  return step ? step->GetChallengeSingle() : nullptr;
}

std::string ChallengeContinuous::ToString() const {
  return fmt::format("ChallengeContinuous. id:{}; caption: {}", id, caption_EN);
}

void ChallengeContinuous::MapJson(JsonMapper& json) {
  ChallengeBase::MapJson(json);
  json.Property("allChallengesJSON", *this, &ChallengeContinuous::allChallengesJSON,
                &ChallengeContinuous::SetAllChallengesJSON);
}

void ChallengeContinuous::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  ChallengeBase::SerializeProgressInternal(json, activeProgress);
  if (!activeProgress) return;
  json.WriteOnly("cur", currentChallengeInList);
  json.WriteOnly("all", ProgressOf(allChallenges, true));
}

void ChallengeContinuous::DeserializeProgressInternal(const Json& progress) {
  ChallengeBase::DeserializeProgressInternal(progress);
  for (const char* key : {"cur", "currentChallengeInList"}) ReadProgress(progress, key, currentChallengeInList);
  for (const char* key : {"all", "allChallenges"}) {
    const auto steps = progress.find(key);
    if (steps == progress.end() || !steps->is_array()) continue;
    // Steps are matched by position, since their ids are all 0. If 5 were saved and the chain now
    // has 3, the last 2 are ignored; if 2 were saved, the third step keeps what it has.
    for (size_t i = 0; i < std::min(steps->size(), allChallenges.size()); ++i) {
      allChallenges[i]->DeserializeProgress((*steps)[i]);
    }
  }
}

bool ChallengeChainEnterArea::PositionChanged(double newLon, double newLat) {
  const bool isInside =
      generateAtPlace && GPSWrapper::WorldDistance(*generateAtPlace, newLon, newLat) < generateAtDistanceInKm;
  // The exchange must stand first, so that the flag is stored on every call. Behind isInside it
  // would be skipped outside the circle, and leaving would go unnoticed. Positions out, in, in,
  // out, in give false, true, false, false, true. Without a place every position counts as
  // outside.
  return std::exchange(prevPositionWasOut, !isInside) && isInside;
}

// It may then start again without the player leaving the circle.
void ChallengeChainEnterArea::Complete() {
  ChallengeContinuous::Complete();
  prevPositionWasOut = true;
}

void ChallengeChainEnterArea::MapJson(JsonMapper& json) {
  ChallengeContinuous::MapJson(json);
  JSON_MEMBERS(json, generateAtPlace, generateAtDistanceInKm, placeName);
}

void ChallengeChainEnterArea::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  ChallengeContinuous::SerializeProgressInternal(json, activeProgress);
  // Goes with the passive part, beside the completion count, since Complete changes both on the
  // catalogue object.
  if (!activeProgress) json.WriteOnly("pPWO", prevPositionWasOut);
}

void ChallengeChainEnterArea::DeserializeProgressInternal(const Json& progress) {
  ChallengeContinuous::DeserializeProgressInternal(progress);
  for (const char* key : {"pPWO", "prevPositionWasOut"}) ReadProgress(progress, key, prevPositionWasOut);
}

}  // namespace fk
