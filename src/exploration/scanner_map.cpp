// Where the tiles and the markers lie. The player is at the origin of both holders.
#include <cmath>
#include <ranges>

#include <fmt/format.h>

#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "exploration/gps_wrapper.h"
#include "exploration/map_tiles_loader.h"
#include "exploration/map_visual_spot.h"
#include "exploration/scanner_screen_actions.h"
#include "ui/camera_2d_positioner.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr float kTileUnits = MapTileInfo::kTileUnits;
// Until the first position.
constexpr float kInitialGridScale = 2.3f;
// The radii of the far circle and of the seeking distance, in map units.
constexpr float kScannedRadius = static_cast<float>(ScannerScreenActions::scannerLongRadiusInKilometers) *
                                 ScannerScreenActions::kilometersToSceneUnits;
constexpr float kSeekRadius =
    ScannerScreenActions::scannerShortRadiusInKilometers * ScannerScreenActions::kilometersToSceneUnits;
// Of the map's scale: less than a tenth of a pixel at the far circle.
constexpr float kFitTolerance = 1e-4f;
constexpr int kFitSearchSteps = 16;
// How far below the middle of the screen the player may stand, in steps of so many units.
constexpr float kLoweringStep = 0.1f;
constexpr int kLoweringSteps = 20;
// Of the map's scale.
constexpr float kWorthLowering = 0.005f;
constexpr float kVisibleGrowth = 0.003f;

// Tiles shrink towards the poles, and the grid must still fill the screen.
int ZoomAt(double latitude) {
  const float fromEquator = std::abs(static_cast<float>(latitude));
  return fromEquator < 35 ? 17 : fromEquator < 65 ? 16 : fromEquator < 78 ? 15 : 14;
}

double KmPerLongitudeDegree(double latitude) { return GPSWrapper::WorldDistance(0, latitude, 1, latitude); }

void ScaleFlat(SceneObject& object, float scale) { object.SetLocalScale({scale, scale, object.localScale().z}); }

Vec2 CellOffset(int column, int row) { return Vec2(column - kMiddleColumn, row - kMiddleRow) * kTileUnits; }

// What the renderer will cover once the entrances of its object and of the object's parents are over.
Bounds RestingBounds(const Renderer& renderer) {
  Bounds covered = renderer.bounds();
  for (const SceneObject* at = &renderer.object(); at->parent(); at = at->parent()) {
    if (const auto* tweener = at->Get<UIAppearTweener>()) {
      covered.center += at->parent()->TransformPoint(tweener->restingLocalPosition()) - at->position();
    }
  }
  return covered;
}

}  // namespace

void ScannerScreenActions::BuildTileGrid() {
  for (int column = 0; column < kMapGridColumns; ++column) {
    for (int row = 0; row < kMapGridRows; ++row) {
      SceneObject& cell = Instantiate(tileTemplate, tileHolder);
      cell.name = fmt::format("MapTile[{}, {}]", column, row);
      cell.SetLocalPosition(Vec3(CellOffset(column, row), cell.localScale().z));
      allTilesOnScreen[column][row] = cell.Get<MapTile>();
      allTilesOnScreen[column][row]->loader = object().Get<MapTilesLoader>();
    }
  }
  ScaleFlat(*tileHolder, kInitialGridScale);
}

// The ground shrinks, and the markers with it, until every marker that a scan can show lies inside the screen and off
// the bars along the top and the buttons at the foot. The player stands as high as gives the largest map, in the
// middle or lower. The grid still has to reach the edges: whole tiles lie on each side of the player's tile.
void ScannerScreenActions::FitMapToScreen() {
  if (!mapCentre) return;
  const std::vector<Bounds> obstacles = KeptClearBounds();
  const float tileUnits = zoomLevel >= 0 ? tileHolder->localScale().x * kTileUnits : 0;
  std::vector<Vec3> inputs = {mapCentre->parent()->position(),
                              {Camera2DPositioner::viewWidth(), Camera2DPositioner::viewHeight(), tileUnits}};
  for (const Bounds& obstacle : obstacles) inputs.insert(inputs.end(), {obstacle.min(), obstacle.max()});
  // The bars move in and their numbers change; the map follows only what changed.
  if (inputs == fittedFor_) return;
  fittedFor_ = std::move(inputs);

  float bestFit = -1;
  float bestHeight = 0;
  for (int step = 0; step <= kLoweringSteps; ++step) {
    const float height = -kLoweringStep * static_cast<float>(step);
    float fit = FitAt(height, obstacles);
    if (tileUnits > 0) {
      const float tilesFit = std::max(Camera2DPositioner::viewWidth() / 2 / (kMiddleColumn * tileUnits),
                                      (Camera2DPositioner::viewHeight() / 2 - height) / (kMiddleRow * tileUnits));
      // Lower than this the tiles would stop short of the top edge before the markers have their room.
      if (step > 0 && tilesFit > fit) break;
      fit = std::max(fit, tilesFit);
    }
    // A player in the middle unless standing lower gains something that one can see.
    if (fit > bestFit + kWorthLowering) {
      bestFit = fit;
      bestHeight = height;
    }
  }
  bestFit = std::min(bestFit, 1.0f);
  // A bar that pulses would make the map breathe with it: the map shrinks at once, and grows again only by a step
  // that one can see.
  const bool shrinks = bestFit < mapFit_ - kFitTolerance;
  const bool grows = bestFit > mapFit_ + kVisibleGrowth || (bestFit == 1 && mapFit_ < 1);
  if (!shrinks && !grows) return;
  mapFit_ = bestFit;
  playerHeight_ = bestHeight;
  mapCentre->SetLocalY(playerHeight_);
  if (groundHolder) ScaleFlat(*groundHolder, mapFit_);
  RepositionAllPlaceObjectSpots();
}

float ScannerScreenActions::FitAt(float height, const std::vector<Bounds>& obstacles) const {
  const Vec2 middle(mapCentre->parent()->position());
  const Vec2 player = middle + Vec2(0, height);
  const float halfHeight = Camera2DPositioner::viewHeight() / 2;
  const float top = middle.y + halfHeight;
  const float bottom = middle.y - halfHeight;
  // The far circle itself stays whole on the screen.
  const float circleFit = std::min(1.0f, std::min(top - player.y, player.y - bottom) / kScannedRadius);
  if (markerBounds.size == Vec3(0)) return circleFit;

  // Places up to the far circle carry small markers; those within seeking distance large ones. A marker has the
  // map's share of its size, so a larger share needs more room.
  const auto hasRoom = [&](float share) {
    for (const auto [radius, scale] :
         {std::pair{kScannedRadius, MapVisualSpot::kFarScale}, {kSeekRadius, MapVisualSpot::kNearScale}}) {
      const Vec2 low = Vec2(markerBounds.min()) * scale * share;
      const Vec2 high = Vec2(markerBounds.max()) * scale * share;
      float room = std::min(top - player.y - high.y, player.y - bottom + low.y);
      for (const Bounds& obstacle : obstacles) {
        // The places whose marker would overlap the obstacle.
        const Vec2 from = Vec2(obstacle.min()) - high - player;
        const Vec2 to = Vec2(obstacle.max()) - low - player;
        room = std::min(room, glm::length(glm::max(glm::max(from, -to), Vec2(0))));
      }
      if (room < radius * share) return false;
    }
    return true;
  };
  if (hasRoom(circleFit)) return circleFit;
  float enough = 0;
  float tooMuch = circleFit;
  for (int i = 0; i < kFitSearchSteps; ++i) {
    const float share = (enough + tooMuch) / 2;
    (hasRoom(share) ? enough : tooMuch) = share;
  }
  return enough;
}

void ScannerScreenActions::OnLateFrame() { FitMapToScreen(); }

std::vector<Bounds> ScannerScreenActions::KeptClearBounds() const {
  std::vector<Ref<SceneObject>> kept = keptClear;
  if (const Ref<MenuScreenToSceneObjectLinker> linker = MenuScreenToSceneObjectLinker::instance()) {
    kept.push_back(linker->screenTopCurrency);
    // The selector's own row, not its list: an open list lies over the map for a moment and must not shrink it.
    for (const char* part : {"Party/CurrentMonster", "Party/SwapMonster"}) {
      if (linker->screenUserMonsterSelector) kept.emplace_back(linker->screenUserMonsterSelector->FindChild(part));
    }
  }
  std::vector<Bounds> covered;
  for (const Ref<SceneObject>& object : kept) {
    if (!object || !object->activeInHierarchy()) continue;
    for (Renderer* renderer : object->GetAllInChildren<Renderer>(Inactive::Skip)) {
      if (renderer->enabled()) covered.push_back(RestingBounds(*renderer));
    }
  }
  return covered;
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
  for (int column = 0; column < kMapGridColumns; ++column) {
    for (int row = 0; row < kMapGridRows; ++row) {
      MapTile& tile = *allTilesOnScreen[column][row];
      tile.object().SetLocalPosition(Vec3(middleCorner + CellOffset(column, row), 1) * cellScale);
      tile.SetTileId(FixTilePos(middleX - kMiddleColumn + column), FixTilePos(middleY + kMiddleRow - row), zoom);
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
  marker.SetSizeFactor(mapFit_);
  marker.playerHeight = playerHeight_;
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
