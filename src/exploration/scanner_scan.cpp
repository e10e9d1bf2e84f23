// The paid scan, and the random places that fill the map after it.
#include <algorithm>
#include <cmath>

#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/random.h"
#include "exploration/geofence_manager.h"
#include "exploration/gps_wrapper.h"
#include "exploration/place_checker.h"
#include "exploration/scanner_screen_actions.h"
#include "records/item.h"
#include "records/monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// A second scan on the same visit has to bring something new.
constexpr int kPlacesReplacedByRescan = 4;
// Up to this level the first random place is put within reach.
constexpr int kBeginnerLevel = 3;
constexpr float kBeginnerRadiusInKilometers = 0.025f;
// The search counts frame time, over the whole run.
constexpr float kSearchSeconds = 1;
constexpr int kMissesPerFrame = 12;

// A store that holds more than the total is emptied altogether, not trimmed. On a rescan up to
// four places picked at random go, fewer if the store runs out, and the search later fills the
// gaps.
void ThinOut(RecordList<GeneratedPlace>& stored, bool isRescan) {
  if (stored.size() > ScannerScreenActions::TOTAL_RANDOM_COUNT) stored.clear();
  for (int i = 0; isRescan && i < kPlacesReplacedByRescan && !stored.empty(); ++i) {
    stored.erase(stored.begin() + Random::Exclusive(0, static_cast<int>(stored.size())));
  }
}

// The catalogue may have dropped a monster since its place was saved.
bool CanBeMet(const GeneratedPlace& place, int maxLevel) {
  if (place.placeObjectType() != PlaceObjectType::Monster) return true;
  const std::shared_ptr<Monster> monster = AllPersistentInfo::instance().allMonsters.Find(place.placeObjectId());
  return monster && monster->generateFromUserLevel <= maxLevel;
}

}  // namespace

// Scanning spans the backend call and the search after it, with the button disabled throughout so
// that scans cannot overlap. A routine that is stopped does not reach its own SetScanning(false),
// so whoever stops it must set the state again.
void ScannerScreenActions::SetScanning(bool scanning) {
  const std::shared_ptr<OtherItem> scan =
      AllPersistentInfo::instance().allOtherItems.Find(AllPersistentInfo::SCAN_PRICE_ID);
  scanButtonHitArea->SetEnabled(!scanning);
  scanButtonLabel->SetText(scanning ? Translate("SCANNING")
                                    : Translate("SCANNER_SCAN", scan ? scan->priceCurrency1 : 0));
  scanButtonAnimation_.Speed(scanning ? 2 : 1);
}

void ScannerScreenActions::ScanClick() {
  // Without a position the player would pay for a scan of somewhere else, and lose every stored place.
  if (isFirstTimeCoordinatesChanged_) return;
  SetScanning(true);
  AllPersistentInfo::instance().Scan(currLat, currLon, {this, &ScannerScreenActions::OnScanResult});
}

void ScannerScreenActions::OnScanResult(const std::string& result, const RecordList<POIPlace>& closePOIPlaces) {
  // An answer that comes after the screen was left is dropped: ScreenOnExit has already taken down
  // the markers and reset the button.
  if (!GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().scanner)) return;
  if (!result.empty()) return SetScanning(false);

  ++scanCount_;
  // The old search has to stop first, as it would go on adding places to the lists that are
  // cleared below. The chosen place is then held by pointer across the clearing, because its index
  // means nothing in the new list; ChooseAgain looks it up there.
  randomPlacesRoutine_.Stop();
  HideScannerArea();
  GeofenceManager::instance().ClearRandomGeofences();
  const std::shared_ptr<Place> chosen = chosenPlace();
  DestroyMarkers();
  allVisiblePlaces().clear();

  AllPersistentInfo& store = AllPersistentInfo::instance();
  // scanCount_ starts at 0 on each visit and is already raised here, so 2 means the second scan.
  ThinOut(store.allGeneratedPlaces, scanCount_ >= 2);
  const int maxLevel = store.HighestOwnedMonsterLevel();
  ChallengesManager::instance().PositionChanged(currLon, currLat, maxLevel);
  ShowScannerArea();
  ShowScannedPlaces(closePOIPlaces, maxLevel);
  ChooseAgain(chosen);
  randomPlacesRoutine_ = StartRoutine(GenerateRandomPlaceObjects());
}

void ScannerScreenActions::ShowScannedPlaces(const RecordList<POIPlace>& closePOIPlaces, int maxLevel) {
  RecordList<GeneratedPlace>& stored = AllPersistentInfo::instance().allGeneratedPlaces;
  std::erase_if(stored, [&](const auto& place) { return !IsOnMap(*place) || !CanBeMet(*place, maxLevel); });
  for (const auto& place : stored) {
    AddPlace(place);
    GeofenceManager::instance().AddRandomMonsterGeofence(*place);
  }

  // Challenge places go in first. The same place in the scan's answer is then skipped, so that it
  // does not get a second marker.
  const RecordList<POIPlace> challengePlaces = ChallengesManager::instance().GetActiveChallengePOIs();
  for (const auto& place : challengePlaces) {
    if (IsOnMap(*place)) AddPlace(place);
  }
  for (const auto& place : closePOIPlaces) {
    if (IsOnMap(*place) && IndexOfSamePlace(challengePlaces, *place) < 0) AddPlace(place);
  }
}

// Both lists grow together, so marker i stands for place i. ChooseOpenBubble relies on this when
// it uses a marker's index to choose a place.
void ScannerScreenActions::AddPlace(const std::shared_ptr<Place>& place) {
  AddVisualSpot(place);
  allVisiblePlaces().push_back(place);
}

Routine ScannerScreenActions::GenerateRandomPlaceObjects() {
  SetScanning(true);
  const int maxLevel = AllPersistentInfo::instance().userInfo->maxMonsterLevel;
  bool owesBeginnerPlace = maxLevel <= kBeginnerLevel;
  int misses = 0;
  float timeSpent = 0;

  // Challenge and catalogue markers count towards the total too, and leave less room for random
  // places. Twelve misses end the frame's batch, and the count carries over a hit: after 5 misses
  // and a hit, the 7th further miss ends it.
  for (auto markers = std::ssize(allVisiblePlacesVisual); markers < TOTAL_RANDOM_COUNT;) {
    // Only the first candidate can have the short reach of 25 metres. It skips the ground check
    // but must still lie apart from the markers.
    const bool isForBeginner = std::exchange(owesBeginnerPlace, false);
    const double reach = isForBeginner ? kBeginnerRadiusInKilometers : scannerLongRadiusInKilometers;
    const Place candidate = GenerateOneRandom(currLon, currLat, GPSWrapper::KilometersToLongitudeDelta(currLat, reach));
    const bool fits = (isForBeginner || IsOnOpenGround(candidate)) && IsApartFromMarkers(candidate);

    // When time is up, only an empty map gets one more place, wherever that lies.
    const bool isTimeUp = timeSpent > kSearchSeconds;
    if (isTimeUp && markers > 0) break;
    if (fits || isTimeUp) {
      AllPersistentInfo& store = AllPersistentInfo::instance();
      const auto place =
          std::make_shared<GeneratedPlace>(candidate.lon, candidate.lat, store.GenerateRandomPlaceObjectId(maxLevel));
      AddPlace(place);
      store.allGeneratedPlaces.push_back(place);
      GeofenceManager::instance().AddRandomMonsterGeofence(*place);
      ++markers;
    } else if (++misses < kMissesPerFrame) {
      continue;
    } else {
      misses = 0;
    }
    timeSpent += Time::delta();
    co_await NextFrame();
  }
  SetScanning(false);
}

Place ScannerScreenActions::GenerateOneRandom(double currentLon, double currentLat, double radius) {
  const float angle = Random::Range(0, 2 * kPi);
  // The square root spreads the places evenly over the area: a draw of 0.25 gives half the radius,
  // so a quarter of the places fall within half the radius, which is a quarter of the area.
  // Without it they would crowd around the player.
  const float length = std::sqrt(Random::Range(0, 1)) * static_cast<float>(radius);
  // The radius is a span of longitude. In the game's home latitudes half as many degrees go about as far north.
  return {currentLon + length * std::cos(angle), currentLat + length * std::sin(angle) * 0.5};
}

bool ScannerScreenActions::IsOnOpenGround(const Place& candidate) const {
  // Unknown passes, so a candidate outside the tile grid is not refused.
  const auto ground = PlaceChecker::CheckPlaceForMarker(candidate.lon, candidate.lat, zoomLevel, allTilesOnScreen);
  return ground != PlaceChecker::PlaceType::Water && ground != PlaceChecker::PlaceType::Other;
}

bool ScannerScreenActions::IsApartFromMarkers(const Place& candidate) const {
  return std::ranges::none_of(allVisiblePlaces(), [&](const auto& place) {
    return GPSWrapper::WorldDistance(candidate, *place) < minDistanceAmongRandomPlacesInKilometers;
  });
}

}  // namespace fk
