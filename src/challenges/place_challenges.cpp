/*
 * Provides the map places that challenges are tied to, and counts the wins or conversations that
 * happen there. AddSpecificPOIPlace hands out the place; the generated kind first renews
 * monsterAtPlace from the player's position. CountAt compares against that same field, so nothing
 * counts until a place is set. The drawn monster is saved with the active progress.
 */
#include "challenges/place_challenges.h"

#include <cmath>

#include "engine/clock.h"
#include "exploration/gps_wrapper.h"
#include "records/serialization_helper.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr Ticks kGeneratedPlaceLife = 600 * kTicksPerSecond;

std::shared_ptr<POIPlace> NamelessPlace(double lon, double lat) {
  const auto place = std::make_shared<POIPlace>(lon, lat);
  place->description = Translate("SCANNER_MSG_CHALLENGE_POI");
  return place;
}

}  // namespace

void RegisterRecordTypes(RecordTypes<Place>& types) {
  types.Add<Place>("PersistentDataStructures.Place");
  types.Add<POIPlace>("PersistentDataStructures.POIPlace");
}

std::shared_ptr<POIPlace> PlaceChallenge::AddSpecificPOIPlace() {
  if (!monsterAtPlace) return nullptr;
  // A monsterAtPlace that is a POIPlace already is returned itself, and the monster id below is
  // written into it. A plain Place stays untouched, and each call makes a new POIPlace at its
  // coordinates.
  auto place = std::dynamic_pointer_cast<POIPlace>(monsterAtPlace);
  if (!place) place = NamelessPlace(monsterAtPlace->lon, monsterAtPlace->lat);
  if (place->_placeObjectId == kNoMonster) place->_placeObjectId = DrawMonsterOnce();
  return place;
}

void PlaceChallenge::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  SerializationHelper::MapTyped(json, "monsterAtPlace", monsterAtPlace);
}

ChallengeEventResult PlaceChallenge::CountAt(const Place* place) {
  return place && monsterAtPlace && place->IsSamePlace(*monsterAtPlace) ? Advance(1) : ChallengeEventResult{};
}

int PlaceChallenge::DrawMonsterOnce() {
  // Draws only while no id is held. Later calls, a renewed place and a reloaded save therefore
  // keep the same monster.
  if (generatedMonsterId == kNoMonster) {
    AllPersistentInfo& store = AllPersistentInfo::instance();
    generatedMonsterId = store.GenerateRandomMonsterId(store.HighestOwnedMonsterLevel());
  }
  return generatedMonsterId;
}

void PlaceChallenge::SerializeProgressInternal(JsonMapper& json, bool activeProgress) const {
  ChallengeSingle::SerializeProgressInternal(json, activeProgress);
  if (activeProgress) json.WriteOnly("gMId", generatedMonsterId);
}

void PlaceChallenge::DeserializeProgressInternal(const Json& progress) {
  ChallengeSingle::DeserializeProgressInternal(progress);
  ReadProgress(progress, "gMId", generatedMonsterId);
}

ChallengeEventResult ChallengeDefeatMonsterAtPOI::UserEndedFight(const EndedFight& fight) {
  return fight.playerWon && Concerns(fight.playerMonster) ? CountAt(fight.place) : ChallengeEventResult{};
}

std::shared_ptr<POIPlace> ChallengeDefeatMonsterAtGeneratedPlace::AddSpecificPOIPlace() {
  GenerateRandomPlace();
  return PlaceChallenge::AddSpecificPOIPlace();
}

void ChallengeDefeatMonsterAtGeneratedPlace::GenerateRandomPlace() {
  const DateTime now = WallClock::UtcNow();
  // The initial time is tick 1, so the first call gets past this. A place that is exactly 600
  // seconds old is still kept.
  if (now - _lastTimeGenerated <= kGeneratedPlaceLife) return;

  // A running service calls a new handler at once.
  const GPSWrapper::CoordinateHandler read =
      std::bind_front(&ChallengeDefeatMonsterAtGeneratedPlace::OnCoordinatesChanged, this);
  GPSWrapper::AddOnGPSCoordinateChanged(read);
  // One reading is enough, so the handler comes off at once. It is bound to this object and must
  // not stay registered after the object is gone.
  GPSWrapper::RemoveOnGPSCoordinateChanged(read);
  // The coordinates are NaN until a first fix. Leaving before _lastTimeGenerated is set lets the
  // next call try again.
  if (std::isnan(currLon) || std::isnan(currLat)) return;

  // Only the longitude moves. The latitude goes into the conversion because a degree of longitude
  // covers less ground away from the equator.
  const auto place = NamelessPlace(
      currLon + GPSWrapper::KilometersToLongitudeDelta(currLat, generateEnemyMonsterDistanceInKm), currLat);
  place->interactionType = interactionType;
  place->conversationIdBeforeFight = conversationIdBeforeFight;
  const int wanted = generateEnemyMonsterId.value_or(kNoMonster);
  place->_placeObjectId = wanted != kNoMonster ? wanted : DrawMonsterOnce();
  _lastTimeGenerated = now;
  monsterAtPlace = place;
}

void ChallengeDefeatMonsterAtGeneratedPlace::OnCoordinatesChanged(double longitude, double latitude, float) {
  // A reading without a fix is dropped, so the last good position stays in use.
  if (!GPSWrapper::IsFix(latitude)) return;
  currLon = longitude;
  currLat = latitude;
}

void ChallengeDefeatMonsterAtGeneratedPlace::MapJson(JsonMapper& json) {
  PlaceChallenge::MapJson(json);
  json.Member("generateEnemyMonsterDistance", generateEnemyMonsterDistanceInKm);
  // The time is stored along with the place, so a reloaded place keeps its age. The coordinates
  // are not, and must be read anew.
  JSON_MEMBERS(json, generateEnemyMonsterId, conversationIdBeforeFight, interactionType, _lastTimeGenerated);
}

}  // namespace fk
