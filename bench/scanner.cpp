// The map while the player runs, the lookup of nearby places, and the camera screen.
#include "bench/bench.h"
#include "bench/game.h"
#include "catalogue/poi_data_provider.h"
#include "core/global_game_state_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/clock.h"
#include "exploration/scanner_screen_actions.h"
#include "platform/simulated_phone.h"

namespace fk::bench {
namespace {

constexpr double kRunningSpeed = 14;  // Metres a second.
// A bearing in degrees, clockwise from north.
constexpr double kEast = 90;

double LookupMicroseconds(GeoPoint at) {
  constexpr int kLookups = 10000;
  RecordList<POIPlace> places;
  POIDataProvider::GetNearPoints(at.latitude, at.longitude, places);
  const auto start = SteadyClock::now();
  for (int i = 0; i < kLookups; ++i) {
    // Emptied before each lookup, so that each starts from the same state.
    places.clear();
    POIDataProvider::GetNearPoints(at.latitude, at.longitude, places);
  }
  return MillisecondsSince(start) * 1000 / kLookups;
}

void ShowMarkersAround(GeoPoint centre) {
  for (int i = 0; i < ScannerScreenActions::TOTAL_RANDOM_COUNT; ++i) {
    // The distance grows by 12 and the bearing turns by 137 with each marker, which gives 30 at 0,
    // 42 at 137, 54 at 274: a spiral in which no two share a spot.
    const GeoPoint at = centre.Moved(30 + 12 * i, 137 * i);
    ScannerScreenActions::allVisiblePlaces().push_back(std::make_shared<GeneratedPlace>(at.longitude, at.latitude, 1));
  }
  MenuScreenToSceneObjectLinker::instance()->screenScanner->Get<ScannerScreenActions>()->RestorePlaces();
}

// The permission is granted before the map is entered.
void OpenMap(Game& game) {
  game.Execute("phone permission.location granted");
  game.MakeUpPlayer(1);
  game.EnterFromFightChoice(TStateMessage::ShowScannerScreen);
  game.Execute("wait 3");
}

}  // namespace

void MeasureScanner(Run& run) {
  Game game;
  OpenMap(game);
  SimulatedPhone& phone = SimulatedPhone::instance();
  // Looked up before the walk starts, while the position is still the one the map opened at.
  run.figures["nearby_lookup_us"] = LookupMicroseconds(phone.position());

  ShowMarkersAround(phone.position());
  // Scaling by the frame's duration keeps the speed independent of the frame rate: at 60 frames a
  // second a step is about 0.23 metres. The walk goes on through both measurements below, so the
  // metres walked during the first count towards the crossing.
  ManagerComponent::instance().onUpdate.Add([&phone] { phone.Walk(kRunningSpeed * Time::delta(), kEast); });
  run.MeasureScreen("scanner");

  // More than the width of a tile.
  constexpr double kCrossingMetres = 500;
  run.figures["tile_border_ms"] = run.LongestFrame([&] { return phone.metresWalked() > kCrossingMetres; });
}

void MeasureCamera(Run& run) {
  Game game;
  game.Execute("phone permission.camera granted");
  OpenMap(game);
  // The markers are placed while the map is open, before the camera screen is requested.
  ShowMarkersAround(SimulatedPhone::instance().position());
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowCameraScreen;
  game.Execute("wait screen camera");
  game.Execute("wait 1");
  run.MeasureScreen("camera");
}

}  // namespace fk::bench
