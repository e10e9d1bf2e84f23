#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/screen_actions_base.h"
#include "engine/template.h"
#include "engine/tween.h"
#include "exploration/map_tile.h"
#include "exploration/place.h"
#include "records/item_types.h"
#include "records/record_map.h"
#include "ui/touchable.h"

namespace fk {

class BoxCollider;
class MapVisualSpot;
class Text2D;

// The map: a grid of tiles centred on the player, and a marker for each place that a paid scan has revealed. Its static
// members hand the places over to the camera screen and to the fight, and outlive the scene.
//
// The tiles and markers are in scanner_map.cpp, the scan in scanner_scan.cpp and the chests in scanner_chest.cpp.
class ScannerScreenActions : public ScreenActionsBase {
 public:
  // Places are shown within the first, can be sought within the second, and fought or opened within the third.
  static constexpr double scannerLongRadiusInKilometers = 0.2859509;
  static constexpr float scannerShortRadiusInKilometers = 0.1458671f;
  static constexpr float cameraPossibleFightDistanceInKilometers = 0.07f;
  static constexpr float minDistanceAmongRandomPlacesInKilometers = 0.06f;
  static constexpr float kilometersToSceneUnits = 16.6788f;
  // Random places are added until the map has so many markers.
  static constexpr int TOTAL_RANDOM_COUNT = 15;
  // A touch on an object with this tag leaves the bubbles open.
  static constexpr char kKeepsBubblesTag[] = "NotDisappear";

  // The hand-over. The places are kept until the next scan; the index is -1 for none.
  static RecordList<Place>& allVisiblePlaces();
  static int& chosenIndexInAllVisiblePlacesList();
  // Null unless the index names a place.
  static std::shared_ptr<Place> chosenPlace();
  // Whether an axis stood still while the map was opening.
  static bool& accelerometerBroken();

  // Records a place as visited. Markers are not touched, so on the map RestorePlaces must follow.
  static void RemovePlaceFromVisibleLists(int index);
  // At the chosen place. Both do nothing without one.
  static void InitFight();
  static void InitChestOpen(Action onSuccess = {});
  static void ShowChestRewards();
  static std::vector<ItemAmount> GenerateDroppedItems();
  // The map or the camera screen, with the bar of currencies above it and the monster selector below.
  static void ShowScreenWithBars(SceneObject& screen, bool shown);

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void OnApplicationFocusOrUnpause(bool activated);
  void OnCoordinatesChanged(double lon, double lat, float accuracy);

  void ScanClick();
  void VisualSpotClick(ITouchable* sender, TouchAndMouse touch);
  void SearchClick();
  void InteractClick();
  void TouchAnywhere(ITouchable* sender, TouchAndMouse touch);

  // Makes the markers again, and forgets the places that are out of range.
  void RestorePlaces();
  void RemovePlaceObjectSpotInfo();
  void ShowScannerArea();
  void HideScannerArea();
  // Whether a tile in view could not be had.
  bool hasMissingTiles() const;
  // A column or row, wrapped round the earth.
  int FixTilePos(int index) const;

  // Holds the ground, the markers and the player's dot, with the player at its origin. It is lowered where that lets
  // the map be larger.
  Ref<SceneObject> mapCentre;
  // Holds the tile holder and the circles. It shrinks on a screen too low for the scanned area, and the places'
  // positions and the markers with it, while bubbles and the player's dot keep their size.
  Ref<SceneObject> groundHolder;
  Ref<SceneObject> tileHolder;
  Template tileTemplate;
  std::shared_ptr<Sprite> mapTilePlaceholder;
  Ref<SceneObject> spotHolder;
  Template spotTemplate;
  Ref<SceneObject> scannerAreaNear;
  Ref<SceneObject> scannerAreaFar;
  Ref<BoxCollider> scanButtonHitArea;
  Ref<Text2D> scanButtonLabel;
  // Turns all the time, and twice as fast during a scan.
  Ref<SceneObject> scanButtonSweep;

  // The last position received, and its tiling: -1 before the first.
  double currLon = 0;
  double currLat = 0;
  int zoomLevel = -1;
  int maxTileId = -1;
  MapTileGrid allTilesOnScreen;
  // Marker i shows place i of allVisiblePlaces.
  std::vector<Ref<MapVisualSpot>> allVisiblePlacesVisual;
  // Of the ground to the map's own scale, 1 where the scanned area fits; the markers have that share of their size.
  float mapFit() const { return mapFit_; }
  // How far the player stands above the middle of the screen: below it, where the bars leave more room there.
  float playerHeight() const { return playerHeight_; }
  // A marker's picture at full size, about its place.
  Bounds markerBounds;
  // Buttons of this screen that no marker may cover, besides the bars along the top.
  std::vector<Ref<SceneObject>> keptClear;

 private:
  static Routine CheckAccelerometerValues();
  void ChooseOpenBubble();
  void ShowCircle(SceneObject& circle, Tween& tween, float appearSeconds);

  void BuildTileGrid();
  void RepositionMapTiles();
  void FitMapToScreen();
  // The largest share of its size that the map may have with the player at that height, for bars and buttons that
  // cover these boxes.
  float FitAt(float height, const std::vector<Bounds>& obstacles) const;
  // Where the bars and the buttons will rest once they have moved in.
  std::vector<Bounds> KeptClearBounds() const;
  void AddVisualSpot(const std::shared_ptr<Place>& place);
  void RepositionPlaceVisuals(double kmPerLongitudeDegree, int index);
  void RepositionAllPlaceObjectSpots();
  void DestroyMarkers();
  bool IsOnMap(const Place& place) const;
  // After the list has been rebuilt, for a dialog that still holds the choice.
  static void ChooseAgain(const std::shared_ptr<Place>& place);

  void SetScanning(bool scanning);
  void OnScanResult(const std::string& result, const RecordList<POIPlace>& closePOIPlaces);
  void ShowScannedPlaces(const RecordList<POIPlace>& closePOIPlaces, int maxLevel);
  void AddPlace(const std::shared_ptr<Place>& place);
  Routine GenerateRandomPlaceObjects();
  static Place GenerateOneRandom(double currentLon, double currentLat, double radius);
  bool IsOnOpenGround(const Place& candidate) const;
  bool IsApartFromMarkers(const Place& candidate) const;

  float mapFit_ = 1;
  float playerHeight_ = 0;
  // What the fit was worked out for: the corners of what covers the map, the screen's size and middle, and the size
  // of a tile.
  std::vector<Vec3> fittedFor_;
  bool isFirstTimeCoordinatesChanged_ = true;
  // Since the screen was entered.
  int scanCount_ = 0;
  Tween scanButtonAnimation_;
  Tween scannerAreaNearTween_;
  Tween scannerAreaFarTween_;
  RoutineHandle randomPlacesRoutine_;
  RoutineHandle accelerometerRoutine_;
};

}  // namespace fk
