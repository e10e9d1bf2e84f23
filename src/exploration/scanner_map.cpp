// Where the tiles and the markers lie. The player is at the origin of both holders.
#include <cmath>
#include <ranges>

#include <fmt/format.h>

#include "engine/scene.h"
#include "exploration/gps_wrapper.h"
#include "exploration/map_tiles_loader.h"
#include "exploration/map_visual_spot.h"
#include "exploration/scanner_screen_actions.h"
#include "ui/camera_2d_positioner.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr int kMiddleCell = kMapGridSide / 2;
constexpr float kTileUnits = MapTileInfo::kTileUnits;
// Until the first position.
constexpr float kInitialGridScale = 2.3f;
// The far circle's radius, and the height of a far marker above its place, in map units.
constexpr float kScannedRadius = static_cast<float>(ScannerScreenActions::scannerLongRadiusInKilometers) *
                                 ScannerScreenActions::kilometersToSceneUnits;
constexpr float kFarMarkerHeight = 0.7f;

// Tiles shrink towards the poles, and the grid must still fill the screen.
int ZoomAt(double latitude) {
  const float fromEquator = std::abs(static_cast<float>(latitude));
  return fromEquator < 35 ? 17 : fromEquator < 65 ? 16 : fromEquator < 78 ? 15 : 14;
}

double KmPerLongitudeDegree(double latitude) { return GPSWrapper::WorldDistance(0, latitude, 1, latitude); }

void ScaleFlat(SceneObject& object, float scale) { object.SetLocalScale({scale, scale, object.localScale().z}); }

Vec2 CellOffset(int column, int row) { return Vec2(column - kMiddleCell, row - kMiddleCell) * kTileUnits; }

}  // namespace

void ScannerScreenActions::BuildTileGrid() {
  for (int column = 0; column < kMapGridSide; ++column) {
    for (int row = 0; row < kMapGridSide; ++row) {
      SceneObject& cell = Instantiate(tileTemplate, tileHolder);
      cell.name = fmt::format("MapTile[{}, {}]", column, row);
      cell.SetLocalPosition(Vec3(CellOffset(column, row), cell.localScale().z));
      allTilesOnScreen[column][row] = cell.Get<MapTile>();
      allTilesOnScreen[column][row]->loader = object().Get<MapTilesLoader>();
    }
  }
  ScaleFlat(*tileHolder, kInitialGridScale);
}

// The player stands in the middle of the screen, so the far circle and a marker on its top must fit into half the
// height. The grid still has to reach the edges: at least two whole tiles lie on each side of the player's tile.
void ScannerScreenActions::FitMapToScreen() {
  float fit = (Camera2DPositioner::viewHeight() / 2 - kFarMarkerHeight) / kScannedRadius;
  if (zoomLevel >= 0) {
    const float tileUnits = tileHolder->localScale().x * kTileUnits;
    const float halfView = std::max(Camera2DPositioner::viewWidth(), Camera2DPositioner::viewHeight()) / 2;
    fit = std::max(fit, halfView / (kMiddleCell * tileUnits));
  }
  mapFit_ = std::min(fit, 1.0f);
  if (groundHolder) ScaleFlat(*groundHolder, mapFit_);
  RepositionAllPlaceObjectSpots();
}

void ScannerScreenActions::RepositionMapTiles() {
  const int zoom = ZoomAt(currLat);
  maxTileId = (1 << zoom) - 1;
  if (std::exchange(zoomLevel, zoom) != zoom) {
    const double tileKm = GPSWrapper::WorldDistance(0, currLat, 360.0 / (1 << zoom), currLat);
    ScaleFlat(*tileHolder, static_cast<float>(tileKm * kilometersToSceneUnits / kTileUnits));
    FitMapToScreen();
  }

  double x = 0, y = 0;
  MapTileInfo::WorldPosToTiles(x, y, currLon, currLat, zoom);
  const int middleX = MapTileInfo::TileIndex(x);
  const int middleY = MapTileInfo::TileIndex(y);
  const Vec2 middleCorner = Vec2(middleX - x, y - middleY) * kTileUnits;
  const Vec3 cellScale = allTilesOnScreen[0][0]->object().localScale();
  for (int column = 0; column < kMapGridSide; ++column) {
    for (int row = 0; row < kMapGridSide; ++row) {
      MapTile& tile = *allTilesOnScreen[column][row];
      tile.object().SetLocalPosition(Vec3(middleCorner + CellOffset(column, row), 1) * cellScale);
      tile.SetTileId(FixTilePos(middleX - kMiddleCell + column), FixTilePos(middleY + kMiddleCell - row), zoom);
    }
  }
}

int ScannerScreenActions::FixTilePos(int index) const {
  if (index < 0) return index + maxTileId + 1;
  return index > maxTileId ? index - maxTileId - 1 : index;
}

bool ScannerScreenActions::hasMissingTiles() const {
  return std::ranges::any_of(allTilesOnScreen | std::views::join,
                             [](const Ref<MapTile>& tile) { return tile && tile->isMissing(); });
}

void ScannerScreenActions::AddVisualSpot(const std::shared_ptr<Place>& place) {
  SceneObject& markerObject = Instantiate(spotTemplate, spotHolder->position(), {}, spotHolder);
  MapVisualSpot& marker = *markerObject.Get<MapVisualSpot>();
  marker.place = place;
  const auto* const poi = dynamic_cast<const POIPlace*>(place.get());
  marker.SetType(poi ? PlaceVisualSpotType::POI : PlaceVisualSpotType::Random);
  marker.text = poi ? Translate("SCANNER_MSG_POI", poi->description) : Translate("SCANNER_MSG_RANDOM");
  // Tools find a marker by its name.
  markerObject.name = fmt::format("Marker{}", allVisiblePlacesVisual.size());
  markerObject.Get<GUIButton2D>()->onClick = {this, &ScannerScreenActions::VisualSpotClick};
  markerObject.SetLocalScale(0);

  allVisiblePlacesVisual.push_back(marker);
  RepositionPlaceVisuals(KmPerLongitudeDegree(currLat), static_cast<int>(allVisiblePlacesVisual.size()) - 1);
}

void ScannerScreenActions::RepositionPlaceVisuals(double kmPerLongitudeDegree, int index) {
  MapVisualSpot& marker = *allVisiblePlacesVisual[index];
  const Place& place = *marker.place;
  const double east = std::remainder(place.lon - currLon, 360) * kmPerLongitudeDegree;
  const double north = GPSWrapper::WorldDistance(place, place.lon, currLat) * glm::sign(place.lat - currLat);
  const Vec3 position(Vec2(east, north) * kilometersToSceneUnits * mapFit_, marker.object().localPosition().z);

  marker.object().SetLocalPosition(position);
  marker.distance = static_cast<float>(GPSWrapper::WorldDistance(place, currLon, currLat));
  if (marker.placeObjectSpotInfo) {
    marker.placeObjectSpotInfo->object().SetLocalPosition(position - Vec3(0, 0, MapVisualSpot::kBubbleLift));
  }
}

void ScannerScreenActions::RepositionAllPlaceObjectSpots() {
  const double kmPerLongitudeDegree = KmPerLongitudeDegree(currLat);
  for (int i = 0; i < std::ssize(allVisiblePlacesVisual); ++i) RepositionPlaceVisuals(kmPerLongitudeDegree, i);
}

void ScannerScreenActions::DestroyMarkers() {
  for (const Ref<MapVisualSpot>& marker : allVisiblePlacesVisual | std::views::reverse) {
    marker->HidePlaceObjectSpotInfo();
    marker->object().Destroy();
  }
  allVisiblePlacesVisual.clear();
}

bool ScannerScreenActions::IsOnMap(const Place& place) const {
  return GPSWrapper::WorldDistance(place, currLon, currLat) < scannerLongRadiusInKilometers;
}

void ScannerScreenActions::RestorePlaces() {
  // A chest's answer can come after the map was left, and no marker may wait there for the next visit.
  if (!object().activeInHierarchy()) return;
  DestroyMarkers();
  ShowScannerArea();
  const std::shared_ptr<Place> chosen = chosenPlace();
  std::erase_if(allVisiblePlaces(), [this](const auto& place) { return !IsOnMap(*place); });
  for (const auto& place : allVisiblePlaces()) AddVisualSpot(place);
  ChooseAgain(chosen);
}

}  // namespace fk
