#pragma once

#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "exploration/map_visual_spot.h"
#include "exploration/scanner_screen_actions.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {

// A player who is through the tutorial and allows the location.
class MapTest : public GameTest {
 public:
  explicit MapTest(GameOptions options = {}) : GameTest(std::move(options)) {
    LaunchAsPlayer();
    Play("phone permission.location granted");
  }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static ScannerScreenActions& scanner() {
    return *MenuScreenToSceneObjectLinker::instance()->screenScanner->Get<ScannerScreenActions>();
  }
  static RecordList<Place>& places() { return ScannerScreenActions::allVisiblePlaces(); }

  // From the main screen, and from the choice of fights.
  void OpenMap() {
    Play("tap Fight\nwait screen fightTypeSelect\nwait 1");
    ReopenMap();
  }
  void ReopenMap() { Play("tap Seek\nwait screen scanner\nwait 2"); }
  void Scan() { Play("tap Scan\nwait 2.5"); }

  // The name of the marker of a place.
  static std::string MarkerOf(const Place& place) {
    return "Marker" + std::to_string(IndexOfSamePlace(places(), place));
  }
};

}  // namespace fk
