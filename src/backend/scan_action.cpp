// The paid map scan.
#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/result_word.h"
#include "catalogue/poi_data_provider.h"
#include "engine/clock.h"
#include "exploration/geofence_manager.h"
#include "exploration/place.h"
#include "records/item.h"
#include "state/all_persistent_info.h"

namespace fk {

using namespace ActionSteps;

void AllPersistentInfo::Scan(double currLat, double currLon, OnScanResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet, {});
  const auto scan = allOtherItems.Find(SCAN_PRICE_ID);
  if (!scan) return onResult(ResultWord::kNotAvailable, {});

  const std::string shortfall = Shortfall(*this, {scan->priceCurrency1, scan->priceCurrency2});
  if (shortfall.empty()) return Scan_internal(currLat, currLon, std::move(onResult));
  onResult(shortfall, {});
  ShowNotEnoughDialogFor(shortfall);
}

void AllPersistentInfo::Scan_internal(double currLat, double currLon, OnScanResult onResult) {
  // Read before the call, so that the amount recorded is the price at the time of the request.
  const int coins = allOtherItems.at(SCAN_PRICE_ID)->priceCurrency1;

  const auto onAnswer = [=, this](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    AdoptTotals(*this, *answer);
    const std::string result = ResultOf(answer->message);
    if (!result.empty()) {
      onResult(result, {});
      ShowNotEnoughDialogFor(result);
    } else if (onResult) {
      RecordSpending({.coins = coins}, "Explore", "MapScan");
      // The coordinates are those of the request, so the result shows the places around the
      // scanned point even if the player has moved since.
      const RecordList<POIPlace> places = GetClosePOIPlaces(currLat, currLon);
      GeofenceManager::instance().AddPOIGeofences(places, currLat, currLon);
      onResult(result, places);
    }
  };
  BackendAPI::instance().BuyItem({"other", SCAN_PRICE_ID, 1}, {this, onAnswer});
}

RecordList<POIPlace> AllPersistentInfo::GetClosePOIPlaces(double currLat, double currLon) {
  RecordList<POIPlace> places;
  POIDataProvider::GetNearPoints(currLat, currLon, places);

  // One reading of the clock serves the whole list, so all places are judged by the same moment.
  const DateTime now = WallClock::UtcNow();
  std::erase_if(places, [&](const std::shared_ptr<POIPlace>& place) {
    const auto defeat = allDefeatedPOIPlaces.find(place->id());
    if (defeat == allDefeatedPOIPlaces.end()) return false;
    // A defeat while the clock stood ahead counts as one now, so that setting the clock right does not hide the place
    // for as long as the clock was ahead.
    if (defeat->second > now) defeat->second = now;
    // The last second still counts as rest. If POI_PLACE_RESPAWN_TIME were 600, a place defeated
    // 600 seconds ago would stay hidden and one defeated 601 seconds ago would show.
    const bool isResting = defeat->second.AddSeconds(POI_PLACE_RESPAWN_TIME) >= now;
    // A recovered place loses its entry, so later scans keep it through the early return above.
    // The iterator is invalid from here on.
    if (!isResting) allDefeatedPOIPlaces.erase(defeat);
    return isResting;
  });
  return places;
}

}  // namespace fk
