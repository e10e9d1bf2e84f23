/*
 * Keeps the phone's zones in step with catalogue places, active challenges and generated monsters.
 * Zones are added through CreateAnyGeofence, which counts the registered keys of that kind and
 * silently drops a zone above the cap. Counting and removal both ask the service, and removal goes
 * by number range, so the digits in kKinds, the ranges in the header and the keys of the places
 * have to agree. The state held here is the encoded pictures, into which the notices point.
 */
#include "exploration/geofence_manager.h"

#include <algorithm>

#include "challenges/challenge_base.h"
#include "challenges/challenges_manager.h"
#include "core/devices/geofencing.h"
#include "engine/clock.h"
#include "engine/render/sprite.h"
#include "engine/text.h"
#include "exploration/gps_wrapper.h"
#include "exploration/place.h"
#include "exploration/scanner_screen_actions.h"
#include "records/monster.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Geofencing = qrvPlugin::Geofencing::CrossPlatform;

// 100 less 5 and 5 leaves 90, so the three caps together just fill the total.
constexpr int kMaxPOIGeofences = GeofenceManager::MAX_GEOFENCE_COUNT - GeofenceManager::RESERVED_FOR_CHALLENGE_CAP -
                                 GeofenceManager::RESERVED_GENERATED_GEOFENCE_COUNT;
constexpr int kDwellTime = 3;
// 365 days, which is 31,536,000 seconds.
constexpr std::int64_t kDurationSeconds = 365 * kTicksPerDay / kTicksPerSecond;

// In the order of PlaceType.
constexpr struct {
  // Has to match the key range of the kind: '2' goes with 20000 to 29999.
  char firstDigit;
  int cap;
} kKinds[] = {{'2', GeofenceManager::RESERVED_GENERATED_GEOFENCE_COUNT},
              {'3', GeofenceManager::RESERVED_FOR_CHALLENGE_CAP},
              {'1', kMaxPOIGeofences}};

// Gives null when the challenge has no single part or that part names no specific place; the cast
// passes a null pointer through.
std::shared_ptr<POIPlace> PlaceOf(ChallengeBase& challenge) {
  auto* const single = dynamic_cast<IChallengeInfoAddSpecificPOIPlace*>(challenge.GetChallengeSingle());
  return single ? single->AddSpecificPOIPlace() : nullptr;
}

// Fills `bytes` on the first call that has a picture and reuses them afterwards. Without a picture
// they stay empty, and a later call tries again. The result points into `bytes`, so these must
// outlive it; entries of a std::map keep their address when others are added.
std::string_view EncodeOnce(std::string& bytes, const std::shared_ptr<Sprite>& picture) {
  if (bytes.empty() && picture) bytes = EncodePng(picture->CopyImage());
  return bytes;
}

}  // namespace

void GeofenceManager::Service::Create(const std::string& key, const Place& place, const Notice& thisWeek,
                                      const Notice& afterWeek) {
  const double radiusInMeters = ScannerScreenActions::scannerShortRadiusInKilometers * 1000.0;
  // Read once, so that the start and the year, month and day passed with it cannot fall on two
  // sides of midnight.
  const DateTime now = WallClock::UtcNow();
  Geofencing::CreateGeofence(key, place.lon, place.lat, radiusInMeters, kDwellTime, now, kDurationSeconds,
                             thisWeek.name, afterWeek.name, now.year(), now.month(), now.day(), thisWeek.imageFile,
                             thisWeek.imageName, afterWeek.imageFile, afterWeek.imageName);
}

void GeofenceManager::Service::RemoveRange(int minKey, int maxKey) {
  Geofencing::RemoveAllGeofencesInRange(minKey, maxKey);
}

std::vector<std::string> GeofenceManager::Service::Keys() const { return Geofencing::GetAllGeofencesIds(); }

void GeofenceManager::AddPOIGeofences(const RecordList<POIPlace>& allPOIPlaces, double currLat, double currLon) {
  // The old zones go first, since they would count against the cap: with 90 still registered, no
  // new one would be accepted.
  service->RemoveRange(POI_GEOFENCE_STARTING_ID, POI_GEOFENCE_ENDING_ID);
  const RecordList<POIPlace> challengePlaces = ChallengesManager::instance().GetActiveChallengePOIs();

  RecordList<POIPlace> places = allPOIPlaces;
  // A place with an active challenge has its zone under a challenge key, so it is left out here
  // and takes up none of the 90.
  std::erase_if(places, [&](const auto& place) { return IndexOfSamePlace(challengePlaces, *place) >= 0; });
  // Nearest first, with equal distances kept in catalogue order. This works on a copy, so the
  // caller's list keeps its own order.
  std::ranges::stable_sort(places, {},
                           [=](const auto& place) { return GPSWrapper::WorldDistance(*place, currLon, currLat); });
  if (places.size() > kMaxPOIGeofences) places.resize(kMaxPOIGeofences);
  for (const auto& place : places) CreateChallengeOrPOIGeofence(*place, false);
}

void GeofenceManager::AddChallengeGeofences() {
  service->RemoveRange(CHALLENGE_GEOFENCE_STARTING_ID, CHALLENGE_GEOFENCE_ENDING_ID);
  // With more than five such places, the first five in this order get a zone and the rest are
  // dropped by the cap.
  for (const auto& place : ChallengesManager::instance().GetActiveChallengePOIs()) {
    CreateChallengeOrPOIGeofence(*place, true);
  }
}

void GeofenceManager::AddChallengeGeofence(ChallengeBase& challenge) {
  const std::shared_ptr<POIPlace> place = PlaceOf(challenge);
  if (!place) return;
  // Frees the slot of an earlier zone for the same place. Otherwise, with all five taken, renewing
  // one of them would be refused.
  RemoveKey(place->GeofencingPlaceId(true));
  CreateChallengeOrPOIGeofence(*place, true);
}

void GeofenceManager::RemoveChallengeGeofence(ChallengeBase& challenge) {
  if (const std::shared_ptr<POIPlace> place = PlaceOf(challenge)) RemoveKey(place->GeofencingPlaceId(true));
}

void GeofenceManager::AddRandomMonsterGeofence(const GeneratedPlace& newPlace) {
  const Notice notice = ObjectNotice(newPlace.placeObjectId());
  CreateAnyGeofence(newPlace.GeofencingPlaceId(), newPlace, PlaceType::RandomGeneratedPlace, notice, notice);
}

void GeofenceManager::ClearRandomGeofences() {
  service->RemoveRange(GENERATED_GEOFENCE_STARTING_ID, GENERATED_GEOFENCE_ENDING_ID);
}

void GeofenceManager::RemoveAnyGeofence(const Place& place) {
  if (dynamic_cast<const GeneratedPlace*>(&place)) {
    RemoveKey(place.GeofencingPlaceId());
  } else if (const auto* poi = dynamic_cast<const POIPlace*>(&place)) {
    // A catalogue place may be registered under its own key, its challenge key or both, so both
    // are removed.
    RemoveKey(poi->GeofencingPlaceId(false));
    RemoveKey(poi->GeofencingPlaceId(true));
  }
}

bool GeofenceManager::CanBePlacedAdditionalGeofences(PlaceType placeType) const {
  const auto& kind = kKinds[static_cast<int>(placeType)];
  const auto isOfKind = [&](const std::string& key) { return key.starts_with(kind.firstDigit); };
  // The count is taken before the new zone is added: with a cap of 5, four registered keys leave
  // room for one more and five leave none.
  return std::ranges::count_if(service->Keys(), isOfKind) < kind.cap;
}

void GeofenceManager::CreateChallengeOrPOIGeofence(const POIPlace& place, bool isChallenge) {
  const std::string key = place.GeofencingPlaceId(isChallenge);
  if (isChallenge) {
    const Notice notice = UnidentifiedNotice("GEOFENCE_CHALLENGE_MONSTER");
    CreateAnyGeofence(key, place, PlaceType::ChallengePlace, notice, notice);
  } else {
    // Only catalogue places get two different notices: the first names the object there now, the
    // second leaves it unidentified.
    CreateAnyGeofence(key, place, PlaceType::POIPlace, ObjectNotice(place.placeObjectId()),
                      UnidentifiedNotice("GEOFENCE_TOAST_UNKNOWN"));
  }
}

void GeofenceManager::CreateAnyGeofence(const std::string& key, const Place& place, PlaceType placeType,
                                        const Notice& thisWeek, const Notice& afterWeek) {
  if (CanBePlacedAdditionalGeofences(placeType)) service->Create(key, place, thisWeek, afterWeek);
}

void GeofenceManager::RemoveKey(const std::string& key) {
  // One key is removed as a range from its number to itself. Text that is not a number becomes 0
  // and is ignored.
  if (const int number = ParseNumber<int>(key).value_or(0); number > 0) service->RemoveRange(number, number);
}

// A chest gets a general translated name, a monster its own. The id serves both as the key of the
// stored picture and as its file name.
GeofenceManager::Notice GeofenceManager::ObjectNotice(int placeObjectId) {
  const std::string id = std::to_string(placeObjectId);
  const bool isChest = Place::GetPlaceObjectTypeForId(placeObjectId) == PlaceObjectType::TreasureChest;
  const auto picture = isChest ? VisualItemsLoader::LoadTresureChestIconForNotification(placeObjectId)
                               : VisualItemsLoader::LoadMonsterIconForNotification(id);
  return {isChest ? Translate("GEOFENCE_CHEST") : AllPersistentInfo::instance().allMonsters.at(placeObjectId)->name,
          EncodeOnce(encodedPictures_[id], picture), id + ".png"};
}

// The id is fixed, so notices with different texts share one encoded picture.
GeofenceManager::Notice GeofenceManager::UnidentifiedNotice(std::string_view nameId) {
  const std::string id = geofenceNameUnidentified;
  return {Translate(nameId), EncodeOnce(encodedPictures_[id], VisualItemsLoader::LoadMonsterIconForNotification(id)),
          id + ".png"};
}

}  // namespace fk
