/*
 * Drives the scanner screen from entry to exit and turns touches on its markers into a search, a
 * fight or an opened chest. Entering registers the position and touch handlers, and each usable
 * position moves the tiles and markers; leaving removes the handlers and unloads the tiles. The
 * visible places and the chosen index live in a singleton outside the screen, so they survive the
 * change to the camera and back, while the markers are destroyed and rebuilt. A marker's index
 * doubles as that of its place, so whoever removes a place has to rebuild the markers.
 */
#include "exploration/scanner_screen_actions.h"

#include <algorithm>

#include "challenges/challenges_manager.h"
#include "core/devices/motion.h"
#include "core/global_game_state_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/geofence_manager.h"
#include "exploration/gps_status_handler.h"
#include "exploration/map_tiles_loader.h"
#include "exploration/map_visual_spot.h"
#include "exploration/mock_location_checker.h"
#include "platform/sensors.h"
#include "records/user_info.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/camera_2d_positioner.h"
#include "ui/input_manager.h"

namespace fk {
namespace {

using Motion = qrvPlugin::Motion::CrossPlatform;

constexpr float kSweepSeconds = 2;
constexpr int kAccelerometerFrames = 61;

struct HandOver {
  RecordList<Place> places;
  int chosenIndex = -1;
  bool accelerometerBroken = false;
};

}  // namespace

RecordList<Place>& ScannerScreenActions::allVisiblePlaces() { return Singleton<HandOver>().places; }

int& ScannerScreenActions::chosenIndexInAllVisiblePlacesList() { return Singleton<HandOver>().chosenIndex; }

bool& ScannerScreenActions::accelerometerBroken() { return Singleton<HandOver>().accelerometerBroken; }

// The index is checked at each call because the list can shrink or be cleared while the index
// stays. Both -1 and an index past the end give null, which callers take as nothing chosen.
std::shared_ptr<Place> ScannerScreenActions::chosenPlace() {
  const int index = chosenIndexInAllVisiblePlacesList();
  return index >= 0 && index < std::ssize(allVisiblePlaces()) ? allVisiblePlaces()[index] : nullptr;
}

void ScannerScreenActions::ChooseAgain(const std::shared_ptr<Place>& place) {
  chosenIndexInAllVisiblePlacesList() = place ? IndexOfSamePlace(allVisiblePlaces(), *place) : -1;
}

void ScannerScreenActions::RemovePlaceFromVisibleLists(int index) {
  RecordList<Place>& places = allVisiblePlaces();
  if (index < 0 || index >= std::ssize(places)) return;
  // This copy keeps the place alive: it is still needed for the geofence after the list has let go
  // of it.
  const std::shared_ptr<Place> place = places[index];

  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (dynamic_cast<const GeneratedPlace*>(place.get())) {
    RecordList<GeneratedPlace>& stored = store.allGeneratedPlaces;
    const auto last =
        std::find_if(stored.rbegin(), stored.rend(), [&](auto& other) { return other->IsSamePlace(*place); });
    // A reverse iterator's base lies one element further on. With the match at index 3,
    // last.base() is at 4 and std::next(last).base() is at 3, the one to erase.
    if (last != stored.rend()) stored.erase(std::next(last).base());
  } else if (dynamic_cast<const POIPlace*>(place.get())) {
    store.allDefeatedPOIPlaces[place->id()] = WallClock::UtcNow();
  }
  // Neither the markers nor the chosen index follow this removal; the caller has to see to both,
  // as OpenChest does.
  places.erase(places.begin() + index);
  GeofenceManager::instance().RemoveAnyGeofence(*place);
}

void ScannerScreenActions::InitFight() {
  const std::shared_ptr<Place> place = chosenPlace();
  if (!place) return;
  const bool isRandom = dynamic_cast<const GeneratedPlace*>(place.get());
  MenuScreenToSceneObjectLinker::instance()
      ->screenMonsterNameAndHP->Get<MonsterNameAndHPActions>()
      ->CheckIfCanFightAndDoAction(&CameraScreenActions::InitGPSFight,
                                   isRandom ? FightType::GPSRandomSpot : FightType::GPSPOISpot);
}

void ScannerScreenActions::OnCreate() {
  scanButtonAnimation_ =
      Tween::Of(*scanButtonSweep, kSweepSeconds).LocalEulerAngles({0, 0, -360}).Loop(Tween::kForever);
}

void ScannerScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  if (!allTilesOnScreen[0][0]) BuildTileGrid();
  SetScanning(false);
  scanCount_ = 0;
  ShowScreenWithBars(*MenuScreenToSceneObjectLinker::instance()->screenScanner, true);
  const bool isBackFromCamera = sender.stateMachine.PrevState() == MenuStates::i().camera;
  // RestorePlaces returns at once while its object is inactive, so the screen has to be shown
  // first. The markers are laid out by the last position of the earlier visit and move when a new
  // one arrives.
  if (isBackFromCamera) RestorePlaces();
  InputManager::instance().onTouchBegan.Add(this, &ScannerScreenActions::TouchAnywhere);

  // Raised before the position handler is added, so that even an immediate position can lower it.
  // Until then ScanClick does nothing.
  isFirstTimeCoordinatesChanged_ = true;
  Camera2DPositioner::AddOnReposition({this, &ScannerScreenActions::FitMapToScreen});
  GPSWrapper::AddOnGPSCoordinateChanged({this, &ScannerScreenActions::OnCoordinatesChanged});
  GPSWrapper::StartGPS();
  GPSWrapper::AddOnGPSStatusChanged(&GPSStatusHandler::GPSStatusChanged);

  ManagerComponent& hub = ManagerComponent::instance();
  if (!isBackFromCamera) {
    accelerometerRoutine_ = hub.StartRoutine(CheckAccelerometerValues());
    if (Motion::IsFullMotionSupported() || Motion::IsPartialMotionSupported()) Motion::Start();
  }
  hub.onApplicationFocusOrUnpause.Add(this, &ScannerScreenActions::OnApplicationFocusOrUnpause);
  MockLocationChecker::CheckForMockLocation();
}

void ScannerScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  randomPlacesRoutine_.Stop();
  accelerometerRoutine_.Stop();
  SetScanning(false);
  HideScannerArea();
  DestroyMarkers();

  InputManager::instance().onTouchBegan.RemoveAllOf(*this);
  Camera2DPositioner::RemoveOnReposition({this, &ScannerScreenActions::FitMapToScreen});
  GPSWrapper::RemoveOnGPSCoordinateChanged({this, &ScannerScreenActions::OnCoordinatesChanged});
  GPSWrapper::RemoveOnGPSStatusChanged(&GPSStatusHandler::GPSStatusChanged);
  GPSWrapper::StopGPS();
  ShowScreenWithBars(*MenuScreenToSceneObjectLinker::instance()->screenScanner, false);

  // The cells get the placeholder before the tiles are unloaded, so that none is left showing an
  // unloaded picture.
  for (const auto& column : allTilesOnScreen) {
    for (const Ref<MapTile>& tile : column) {
      if (tile) tile->sprite() = mapTilePlaceholder;
    }
  }
  MapTilesLoader::UnloadAllTilesFromMemory();
  ManagerComponent::instance().onApplicationFocusOrUnpause.RemoveAllOf(*this);
}

void ScannerScreenActions::ShowScreenWithBars(SceneObject& screen, bool shown) {
  const MenuScreenToSceneObjectLinker& screens = *MenuScreenToSceneObjectLinker::instance();
  screen.SetActive(shown);
  if (!shown) screens.screenUserMonsterSelector->Get<UserMonsterSelectorActions>()->HideList();
  screens.screenUserMonsterSelector->SetActive(shown);
  screens.screenTopCurrency->SetActive(shown);
}

void ScannerScreenActions::OnApplicationFocusOrUnpause(bool activated) {
  if (activated) MockLocationChecker::CheckForMockLocation();
}

void ScannerScreenActions::OnCoordinatesChanged(double lon, double lat, float /*accuracy*/) {
  if (!GPSWrapper::IsFix(lat)) return;
  currLon = lon;
  currLat = lat;
  RepositionMapTiles();
  RepositionAllPlaceObjectSpots();
  // Only the first position of a visit goes to the challenges from here; a successful scan sends
  // them the position again.
  if (std::exchange(isFirstTimeCoordinatesChanged_, false)) {
    ChallengesManager::instance().PositionChanged(lon, lat, AllPersistentInfo::instance().userInfo->maxMonsterLevel);
  }
}

Routine ScannerScreenActions::CheckAccelerometerValues() {
  accelerometerBroken() = false;
  std::vector<Vec3> samples;
  for (int frame = 0; frame < kAccelerometerFrames; ++frame) {
    for (const AccelerationSample& sample : Accelerometer::instance().samples()) samples.push_back(sample.acceleration);
    co_await NextFrame();
  }
  // Broken means that every sample repeats the first one exactly on at least one axis. After (0.1,
  // 0.2, 0.9), the sample (0.3, 0.2, 0.8) counts as a repeat, while a single (0.3, 0.4, 0.8) is
  // enough to clear the sensor. Without the check for empty, all_of would call a device with no
  // samples broken.
  const auto repeatsAnAxis = [&](Vec3 sample) { return glm::any(glm::equal(sample, samples.front())); };
  accelerometerBroken() = !samples.empty() && std::ranges::all_of(samples, repeatsAnAxis);
}

void ScannerScreenActions::VisualSpotClick(ITouchable* sender, TouchAndMouse /*touch*/) {
  const auto* const button = dynamic_cast<const Component*>(sender);
  if (!button) return;
  button->object().Get<MapVisualSpot>()->ShowPlaceObjectSpotInfo({this, &ScannerScreenActions::SearchClick},
                                                                 {this, &ScannerScreenActions::InteractClick});
}

void ScannerScreenActions::TouchAnywhere(ITouchable* sender, TouchAndMouse /*touch*/) {
  const auto* const touched = dynamic_cast<const Component*>(sender);
  // A touch with a null sender closes the bubbles, as does one on a component without the tag. A
  // sender that is not a Component leaves them open.
  if (!sender || (touched && touched->object().tag != kKeepsBubblesTag)) RemovePlaceObjectSpotInfo();
}

void ScannerScreenActions::RemovePlaceObjectSpotInfo() {
  for (const Ref<MapVisualSpot>& marker : allVisiblePlacesVisual) marker->HidePlaceObjectSpotInfo();
}

void ScannerScreenActions::ChooseOpenBubble() {
  const auto open =
      std::ranges::find_if(allVisiblePlacesVisual, [](auto& marker) { return marker->placeObjectSpotInfo.get(); });
  // With no bubble open the earlier choice stays.
  if (open == allVisiblePlacesVisual.end()) return;
  chosenIndexInAllVisiblePlacesList() = static_cast<int>(open - allVisiblePlacesVisual.begin());
}

void ScannerScreenActions::SearchClick() {
  ChooseOpenBubble();
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowCameraScreen;
}

void ScannerScreenActions::InteractClick() {
  ChooseOpenBubble();
  const std::shared_ptr<Place> place = chosenPlace();
  if (!place) return;
  if (place->content().placeObjectType() == PlaceObjectType::TreasureChest) {
    // RestorePlaces runs once the backend has agreed and the chest is off the list, and puts up
    // markers for the places that remain.
    InitChestOpen({this, &ScannerScreenActions::RestorePlaces});
  } else {
    InitFight();
  }
}

void ScannerScreenActions::ShowScannerArea() {
  AudioManager::instance().PlaySound("Scanner");
  ShowCircle(*scannerAreaNear, scannerAreaNearTween_, 0.3f);
  ShowCircle(*scannerAreaFar, scannerAreaFarTween_, 0.2f);
}

void ScannerScreenActions::ShowCircle(SceneObject& circle, Tween& tween, float appearSeconds) {
  constexpr float kPulseSeconds = 0.5f;
  constexpr float kPulseScale = 1.01f;
  // The tween is captured by reference to the member, so the pulse replaces the growth under the
  // same handle and HideScannerArea can end whichever is running.
  const auto pulse = [circle = Ref(circle), &tween] {
    tween =
        Tween::Of(*circle, kPulseSeconds).Scale(Vec3(kPulseScale)).WithEase(Ease::CubicIn).PingPong(Tween::kForever);
  };
  // An earlier tween would go on changing the scale that is reset here.
  tween.Destroy();
  circle.SetLocalScale(0);
  circle.SetActive(true);
  tween = Tween::Of(circle, appearSeconds).Scale(Vec3(1)).WithEase(Ease::SineOut).OnComplete({this, pulse});
}

void ScannerScreenActions::HideScannerArea() {
  scannerAreaNear->SetActive(false);
  scannerAreaFar->SetActive(false);
  scannerAreaNearTween_.Destroy();
  scannerAreaFarTween_.Destroy();
}

}  // namespace fk
