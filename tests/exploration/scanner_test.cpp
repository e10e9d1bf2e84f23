/*
 * Plays the map screen through scripted taps, walks and resizes, and compares what it shows with
 * the store and the server's own terrain. Most tests follow one path: plant places in the store,
 * open the map, scan, then look at the places and their markers. Planting comes before the scan,
 * because the scan decides which stored places return and fills up the rest. Places and markers
 * share their indexes, so Marker0 belongs to the first place. Checks of the layout repeat over
 * several screen shapes, and wait after each resize for the map to settle.
 */
#include <algorithm>
#include <map>
#include <ranges>
#include <string>

#include <fmt/format.h>

#include "app/driver/account_plan.h"
#include "challenges/challenges_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "exploration/gps_wrapper.h"
#include "exploration/map_tile_info.h"
#include "exploration/place_checker.h"
#include "records/item.h"
#include "records/user_info.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "server/town.h"
#include "tests/exploration/map_test.h"
#include "ui/input_manager.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

using Scanner = MapTest;

// 113 m north-east of the start, and 152 m north of it.
const Place kMonument(25.288333, 54.685278);
const Place kCathedral(25.286972758689, 54.685858823242);
constexpr int kChest = 10001;

// The distance comes in kilometres and is measured from the map's current position, so the result
// changes as the player walks.
double MetresAway(const Place& place) {
  return 1000 * GPSWrapper::WorldDistance(place, MapTest::scanner().currLon, MapTest::scanner().currLat);
}

// Saves a generated place that many steps of 11 m north of the start.
std::shared_ptr<GeneratedPlace> Plant(int objectId, double steps = 2) {
  // Returns the very pointer that the store holds, so a test can check identity and not just
  // position. Negative steps lead south.
  return MapTest::store().allGeneratedPlaces.emplace_back(
      std::make_shared<GeneratedPlace>(25.2872, 54.6845 + steps * 0.0001, objectId));
}

// Code that goes from a marker to its place by index relies on this order, so it is checked again
// after a place is removed.
void ExpectMarkersMatchPlaces() {
  const auto& markers = MapTest::scanner().allVisiblePlacesVisual;
  ASSERT_EQ(markers.size(), MapTest::places().size());
  for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]->place, MapTest::places()[i]);
}

TEST_F(Scanner, APaidScanFillsTheMapWithPlacesOnOpenGround) {
  OpenMap();
  Play("expect not Marker0\nexpect not AreaNear");
  const int coins = store().currency1.intValue();
  Scan();
  Play("expect sound Scanner\nexpect AreaNear");
  EXPECT_EQ(store().currency1.intValue(), coins - 10);
  EXPECT_EQ(places().size(), 15u);
  ExpectMarkersMatchPlaces();

  const RecordList<GeneratedPlace>& generated = store().allGeneratedPlaces;
  ASSERT_GE(generated.size(), 9u);
  EXPECT_LT(MetresAway(*generated[0]), 25);
  // The first generated place is put close to the player, within 25 m, and is left out of the
  // checks on ground and range. It still counts for the spacing of at least 60 m, which is tested
  // against catalogue places too.
  for (const auto& place : generated | std::views::drop(1)) {
    EXPECT_LT(MetresAway(*place), 286);
    EXPECT_THAT(PlaceChecker::CheckPlaceForMarker(place->lon, place->lat, 16, scanner().allTilesOnScreen),
                testing::Not(testing::AnyOf(PlaceChecker::PlaceType::Water, PlaceChecker::PlaceType::Other)));
    for (const auto& other : places()) {
      if (other != place) EXPECT_GE(GPSWrapper::WorldDistance(*place, *other), 0.06);
    }
  }
}

TEST_F(Scanner, TilesTerrainAndMarkersAgreeOnWhereThingsAre) {
  OpenMap();
  Scan();
  Play("walk 200 250\nwait 3");

  int water = 0, mismatches = 0;
  for (int i = 0; i < 400; ++i) {
    // Samples a grid of 20 by 20 points around the player, from -10 to 9 steps each way: the
    // remainder of i picks the column and the quotient the row.
    const Place at(scanner().currLon + (i % 20 - 10) * 0.0004, scanner().currLat + (i / 20 - 10) * 0.0002);
    double x = 0, y = 0;
    MapTileInfo::WorldPosToTiles(x, y, at.lon, at.lat, 16);
    // Tile coordinates times 256 are pixels, the unit in which the server describes its ground.
    // The two sides reach their answers separately, one from the terrain itself and one from the
    // tiles on the screen.
    const bool isWater = server::GroundAt(x * 256, y * 256) == server::Ground::Water;
    water += isWater;
    mismatches += isWater != (PlaceChecker::CheckPlaceForMarker(at.lon, at.lat, 16, scanner().allTilesOnScreen) ==
                              PlaceChecker::PlaceType::Water);
  }
  // Without some water among the samples, the count of mismatches would prove nothing.
  EXPECT_GT(water, 20);
  // A point on the shore may round either way.
  EXPECT_LE(mismatches, 4);

  const MapTile& middle = *scanner().allTilesOnScreen[kMiddleColumn][kMiddleRow];
  for (const Ref<MapVisualSpot>& marker : scanner().allVisiblePlacesVisual) {
    double x = 0, y = 0;
    MapTileInfo::WorldPosToTiles(x, y, marker->place->lon, marker->place->lat, 16);
    // The fraction within the tile becomes an offset from its corner. Tile rows grow southward
    // while the world's y grows upward, so y is subtracted the other way round.
    const Vec3 onTile(Vec2(x - middle.xpos(), middle.ypos() - y) * MapTileInfo::kTileUnits, 0);
    EXPECT_LT(glm::distance(Vec2(middle.object().TransformPoint(onTile)), Vec2(marker->object().position())), 0.01f);
  }
}

TEST_F(Scanner, TheGridZoomsByLatitudeAndWrapsRoundTheEarth) {
  OpenMap();
  // The zoom drops by one at 35 and again at 65 degrees, on both sides of the equator, and is 14
  // at -78. The latitudes are text because they go into the script as they stand.
  for (const auto [latitude, zoom] : {std::pair{"34.9", 17}, {"35", 16}, {"-64.9", 16}, {"65", 15}, {"-78", 14}}) {
    Play(std::string("goto ") + latitude + " 179.999\nwait 3.5");
    EXPECT_EQ(scanner().zoomLevel, zoom);
    // At zoom 16, longitude 179.999 falls at 65535.8 tiles, so the middle column is 65535, the
    // last one. Its eastern neighbour has to be 0 and not 65536.
    EXPECT_EQ(scanner().allTilesOnScreen[kMiddleColumn][kMiddleRow]->xpos(), (1 << zoom) - 1);
    EXPECT_EQ(scanner().allTilesOnScreen[kMiddleColumn + 1][kMiddleRow]->xpos(), 0);
  }
}

TEST_F(Scanner, ABubbleOffersMoreAsThePlayerComesCloser) {
  OpenMap();
  Scan();
  // The cathedral at 152 m is out of reach, while the monument at 113 m can be sought but not yet
  // touched. Bearing 45 leads towards the monument and 225 away from it, so the buttons appear and
  // go in turn until the bubble closes by itself. The tap at 1200 300 hits open map and closes the
  // first bubble.
  Play("tap " + MarkerOf(kCathedral) + R"(
    expect "Too far away"
    expect not SeekPlace
    expect not Interact
    tap 1200 300
    expect not PlaceBubble
    tap )" +
       MarkerOf(kMonument) + R"(
    expect "Grand Duke Zadiruvur monument"
    expect SeekPlace
    expect not Interact
    expect WalkingKeys
    key W 12
    expect not WalkingKeys
    walk 40 45
    wait 3
    expect Interact
    walk 60 225
    wait 3
    expect not Interact
    expect SeekPlace
    walk 220 225
    wait 3
    expect not PlaceBubble)");
}

TEST_F(Scanner, ABubbleJustAboveThePlayerHangsClearOfTheBars) {
  const auto place = Plant(1, 3);
  Play("resize 1280 720");
  OpenMap();
  Scan();
  Play("tap " + MarkerOf(*place) + "\nwait 0.5");
  int barsBottom = 0;
  // Stays at -1 if the button is not listed, which then fails the last check, since the bars end
  // below 0.
  int seekTop = -1;
  const Driver::Answer look = Play("look");
  // Rectangles are left, top, width and height with y growing downward, so the lowest edge of the
  // bars is the largest top plus height.
  for (const auto& touchable : look["touchables"]) {
    const std::string name = touchable["name"];
    const int top = touchable["rect"][1];
    if (name.ends_with("/CurrentMonster") || name.ends_with("/Portrait")) {
      barsBottom = std::max(barsBottom, top + touchable["rect"][3].get<int>());
    }
    if (name.ends_with("/SeekPlace")) seekTop = top;
  }
  EXPECT_GT(barsBottom, 0);
  EXPECT_GE(seekTop, barsBottom);
}

// What the bars along the top and the map's own buttons draw, in world units.
std::vector<Bounds> BarsAndButtons() {
  const MenuScreenToSceneObjectLinker& linker = *MenuScreenToSceneObjectLinker::instance();
  std::vector<SceneObject*> roots = {linker.screenTopCurrency.get(), linker.screenUserMonsterSelector.get()};
  for (const char* button : {"Back", "Right/Scan"}) roots.push_back(linker.screenScanner->FindChild(button));
  std::vector<Bounds> drawn;
  for (SceneObject* root : roots) {
    EXPECT_TRUE(root && root->activeInHierarchy());
    // A missing root has already failed the test; skipping it avoids following a null pointer and
    // lets the others be measured.
    if (!root) continue;
    for (const Renderer* renderer : root->GetAllInChildren<Renderer>(Inactive::Skip)) {
      if (renderer->enabled()) drawn.push_back(renderer->bounds());
    }
  }
  return drawn;
}

// Two boxes overlap when their centres are closer than the sum of their half sizes on both axes.
// Edges that merely touch do not count, and depth is ignored.
bool Overlap(const Bounds& a, const Bounds& b) {
  return glm::all(glm::lessThan(glm::abs(Vec2(a.center - b.center)), Vec2(a.extents() + b.extents())));
}

// Places all round the far circle, where a screen that is not tall cut them off at the top and bottom, and where the
// bars and the buttons in the corners reach over it.
TEST_F(Scanner, TheScannedAreaFitsTheScreenAtEveryShape) {
  // The sprite reaches slightly past the circle drawn in it, so the radius is about 0.985 of the
  // sprite's half height.
  constexpr float kCircleOfPicture = 4.769f / 4.84f;
  // The circle pulses by a hundredth of its size.
  constexpr float kSlack = 0.05f;
  // A degree of longitude shrinks with the cosine of the latitude: at 54.68 degrees, 111200 *
  // 0.578 is about 64300 metres.
  constexpr double kDegreesPerMetreEast = 1 / 64400.0, kDegreesPerMetreNorth = 1 / 111200.0;
  constexpr double kFarMetres = 280;
  // As many as a scan keeps, 24 degrees apart, the first just east of north.
  constexpr int kBearings = 15;
  for (int i = 0; i < kBearings; ++i) {
    const double bearing = glm::radians(6.0 + 360.0 * i / kBearings);
    store().allGeneratedPlaces.push_back(
        std::make_shared<GeneratedPlace>(25.2872 + kFarMetres * std::sin(bearing) * kDegreesPerMetreEast,
                                         54.6845 + kFarMetres * std::cos(bearing) * kDegreesPerMetreNorth, 1));
  }
  OpenMap();
  Scan();
  const Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  for (const auto [width, height] : {std::pair{1680, 720}, {1280, 720}, {1024, 768}}) {
    Play(fmt::format("resize {} {}\n wait 1", width, height));
    const float screenTop = camera.ViewportToWorldPoint({0, 1, 0}).y;
    const float screenBottom = camera.ViewportToWorldPoint({0, 0, 0}).y;
    const Bounds circle = scanner().scannerAreaFar->Get<SpriteRenderer>()->bounds();
    const float radius = circle.extents().y * kCircleOfPicture;
    EXPECT_LE(circle.center.y + radius, screenTop + kSlack) << width << "x" << height;
    EXPECT_GE(circle.center.y - radius, screenBottom - kSlack) << width << "x" << height;

    int far = 0;
    const std::vector<Bounds> kept = BarsAndButtons();
    for (const Ref<MapVisualSpot>& marker : scanner().allVisiblePlacesVisual) {
      // Only markers beyond the short radius are held to the edges and the bars. The count after
      // the loop makes sure that all fifteen planted places, at 280 m, were really among them.
      if (marker->distance < ScannerScreenActions::scannerShortRadiusInKilometers) continue;
      ++far;
      const Bounds drawn = marker->object().Get<SpriteRenderer>()->bounds();
      EXPECT_GE(drawn.min().y, screenBottom) << width << "x" << height << " " << marker->object().name;
      EXPECT_LE(drawn.max().y, screenTop) << width << "x" << height << " " << marker->object().name;
      for (const Bounds& bar : kept) {
        EXPECT_FALSE(Overlap(drawn, bar)) << width << "x" << height << " " << marker->object().name;
      }
    }
    EXPECT_GE(far, kBearings);
  }
  // The monster list opens over the map for a moment, and leaves the map as it is.
  const float fit = scanner().mapFit();
  MenuScreenToSceneObjectLinker::instance()->screenUserMonsterSelector->Get<UserMonsterSelectorActions>()->ShowList();
  Play("wait 1\n expect ListBackground");
  EXPECT_EQ(scanner().mapFit(), fit);
}

// The tiles reach every edge however far the ground has shrunk, also where tiles are smallest, just short of 35
// degrees.
TEST_F(Scanner, TheTilesCoverTheWholeScreenAtEveryShape) {
  OpenMap();
  Scan();
  const Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  for (const char* latitude : {"54.6845", "34.99"}) {
    Play(std::string("goto ") + latitude + " 25.2872\nwait 3.5");
    for (const auto [width, height] : {std::pair{1680, 720}, {1280, 720}, {1024, 768}}) {
      Play(fmt::format("resize {} {}\n wait 1", width, height));
      // Grows one box over all the tiles, and the four sides of that box are compared with the
      // corners of the screen.
      Bounds tiles = scanner().allTilesOnScreen[0][0]->object().Get<SpriteRenderer>()->bounds();
      for (const auto& column : scanner().allTilesOnScreen) {
        for (const Ref<MapTile>& tile : column) tiles.Encapsulate(tile->object().Get<SpriteRenderer>()->bounds());
      }
      const Vec3 low = camera.ViewportToWorldPoint({0, 0, 0});
      const Vec3 high = camera.ViewportToWorldPoint({1, 1, 0});
      EXPECT_LE(tiles.min().x, low.x) << latitude << " " << width << "x" << height;
      EXPECT_LE(tiles.min().y, low.y) << latitude << " " << width << "x" << height;
      EXPECT_GE(tiles.max().x, high.x) << latitude << " " << width << "x" << height;
      EXPECT_GE(tiles.max().y, high.y) << latitude << " " << width << "x" << height;
    }
  }
}

TEST_F(Scanner, ThePlayersDotIsDrawnOverTheMarkersAndUnderTheirBubbles) {
  // Only about a metre north of the player, so its marker and the dot cover each other and their
  // order can be seen.
  const auto place = Plant(1, 0.1);
  OpenMap();
  Scan();
  Play("tap " + MarkerOf(*place) + "\n wait 0.5\n expect PlaceBubble");
  const SceneObject& dot = *Ref(scanner().spotHolder)->parent()->FindChild("Player");
  for (const Ref<MapVisualSpot>& marker : scanner().allVisiblePlacesVisual) {
    // Nearer is lower.
    EXPECT_LT(dot.position().z, marker->object().position().z);
    if (marker->placeObjectSpotInfo) EXPECT_GT(dot.position().z, marker->placeObjectSpotInfo->object().position().z);
  }
}

// Places to the west, where a bubble reaches over to the left edge: above a marker, below one, and at the far circle.
TEST_F(Scanner, ABubbleOnTheLeftLeavesTheWalkingKeysUncovered) {
  constexpr double kDegreesPerMetreEast = 1 / 64400.0, kDegreesPerMetreNorth = 1 / 111200.0;
  const std::pair<double, double> kMetresEastAndNorth[] = {{-250, -90}, {-150, 10}, {-270, 0}, {-60, -30}};
  std::vector<std::shared_ptr<GeneratedPlace>> planted;
  for (const auto& [east, north] : kMetresEastAndNorth) {
    planted.push_back(store().allGeneratedPlaces.emplace_back(std::make_shared<GeneratedPlace>(
        25.2872 + east * kDegreesPerMetreEast, 54.6845 + north * kDegreesPerMetreNorth, 1)));
  }
  OpenMap();
  Scan();
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}}) {
    Play(fmt::format("resize {} {}\nwait 0.5", width, height));
    for (const auto& place : planted) {
      // The scan must have kept the planted place, or there would be no marker to tap.
      ASSERT_GE(IndexOfSamePlace(places(), *place), 0);
      Play("tap " + MarkerOf(*place) + "\nwait 0.5");
      const Driver::Answer look = Play("look");
      std::vector<Rect> keys, bubbles;
      for (const auto& text : look["texts"]) {
        // If the bubble makes the keys disappear, none is found here and the loop below has
        // nothing to compare; that also leaves no key covered.
        if (text["name"].get<std::string>().find("/WalkingKeys/") == std::string::npos) continue;
        keys.push_back({text["rect"][0], text["rect"][1], text["rect"][2], text["rect"][3]});
      }
      for (const auto& touchable : look["touchables"]) {
        if (!touchable["name"].get<std::string>().ends_with("/Body/Ground")) continue;
        bubbles.push_back({touchable["rect"][0], touchable["rect"][1], touchable["rect"][2], touchable["rect"][3]});
      }
      ASSERT_EQ(bubbles.size(), 1u) << width;
      for (const Rect& key : keys) {
        // Two rectangles are apart if one ends before the other begins on at least one axis.
        const bool apart = key.max().x <= bubbles[0].x || bubbles[0].max().x <= key.x || key.max().y <= bubbles[0].y ||
                           bubbles[0].max().y <= key.y;
        EXPECT_TRUE(apart) << width << " " << place->lon << " " << place->lat;
      }
      // Somewhere else on the map, which closes the bubble; and the keys come back.
      Play(fmt::format("tap {} {}\nwait 0.5\nexpect WalkingKeys", width * 3 / 4, height / 2));
    }
  }
}

// The touch areas of the markers on the screen, by marker.
std::vector<Rect> MarkerRects(const Driver::Answer& look) {
  // Every rectangle starts empty, so a marker that is not listed keeps a width of 0, which Meet
  // and the tests can recognise.
  std::vector<Rect> rects(MapTest::scanner().allVisiblePlacesVisual.size());
  for (const auto& touchable : look["touchables"]) {
    const std::string name = touchable["name"];
    const size_t at = name.rfind("/Marker");
    if (at == std::string::npos || name.find("/Markers/") == std::string::npos) continue;
    // Seven is the length of "/Marker", so a name ending in /Markers/Marker12 gives index 12.
    const size_t index = std::stoul(name.substr(at + 7));
    if (index < rects.size())
      rects[index] = {touchable["rect"][0], touchable["rect"][1], touchable["rect"][2], touchable["rect"][3]};
  }
  return rects;
}

// Empty rectangles never meet anything, and shared edges do not count as an overlap.
bool Meet(const Rect& a, const Rect& b) {
  return a.width > 0 && b.width > 0 && a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

// A scan of the same places, seen at each shape of screen.
class ScannedMap : public MapTest, public testing::WithParamInterface<int> {
 public:
  // The seed changes what the scan generates, so the rule is tried on several layouts and not on
  // one lucky one.
  ScannedMap() : MapTest({.seed = GetParam()}) {}
};

// A wide screen shows the map smaller, and its markers with it, so that places stand as far apart for their markers'
// size as at 4:3.
TEST_P(ScannedMap, NoMoreMarkersMeetOnAWideScreenThanAt4To3) {
  OpenMap();
  Scan();
  std::map<int, int> meeting;
  // The shapes are 4:3, 16:9 and 21:9 at the same height. The map is scanned once before them, so
  // the same places are counted each time.
  for (const auto [width, height] : {std::pair{1200, 900}, {1600, 900}, {2100, 900}}) {
    Play(fmt::format("resize {} {}\nwait 1", width, height));
    const std::vector<Rect> rects = MarkerRects(Play("look"));
    int& pairs = meeting[width];
    for (size_t i = 0; i < rects.size(); ++i) {
      // A marker missing from the screen would lower the number of pairs and make a shape look
      // better than it is.
      EXPECT_GT(rects[i].width, 0) << width << " Marker" << i;
      for (size_t k = i + 1; k < rects.size(); ++k) pairs += Meet(rects[i], rects[k]);
    }
  }
  EXPECT_LE(meeting[1600], meeting[1200]);
  EXPECT_LE(meeting[2100], meeting[1200]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScannedMap, testing::Values(1, 2, 3, 4, 5));

class ScannedMapOfSeed3 : public MapTest {
 public:
  ScannedMapOfSeed3() : MapTest({.seed = 3}) {}
};

// Where markers overlap, a tap opens the bubble of the one drawn on top: the later one. Among them a large marker
// within seeking distance over a small one just beyond it, as the first two places stand.
TEST_F(ScannedMapOfSeed3, ATapWhereMarkersOverlapOpensTheOneDrawnOnTop) {
  // The farther place at 152 m goes in first and the nearer at 140 m second, so the large marker
  // is the later one and lies on top. Their 12 m are little enough for the markers to overlap.
  store().allGeneratedPlaces.push_back(std::make_shared<GeneratedPlace>(25.2872, 54.6845 + 152 / 111195.0, 1));
  store().allGeneratedPlaces.push_back(std::make_shared<GeneratedPlace>(25.2872, 54.6845 + 140 / 111195.0, 1));
  OpenMap();
  Scan();
  int tried = 0;
  for (const auto [width, height] : {std::pair{1600, 900}, {1200, 900}, {2100, 900}}) {
    Play(fmt::format("resize {} {}\nwait 1", width, height));
    const std::vector<Rect> rects = MarkerRects(Play("look"));
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t k = i + 1; k < rects.size(); ++k) {
        if (!Meet(rects[i], rects[k])) continue;
        // The overlap runs from the larger of the two low corners to the smaller of the high ones.
        // Spans of 0 to 10 and 6 to 20 share 6 to 10, and the tap goes to 8.
        const Vec2 low = glm::max(rects[i].min(), rects[k].min());
        const Vec2 high = glm::min(rects[i].max(), rects[k].max());
        const Vec2 point = (low + high) / 2.0f;
        // Of the pair, k is the later. A third marker after it may cover the same point as well,
        // and then the last such one is expected to open.
        size_t onTop = k;
        for (size_t j = k + 1; j < rects.size(); ++j) {
          if (rects[j].Contains(point)) onTop = j;
        }
        Play(fmt::format("tap {} {}\nwait 0.3", RoundToInt(point.x), RoundToInt(point.y)));
        EXPECT_TRUE(scanner().allVisiblePlacesVisual[onTop]->placeObjectSpotInfo)
            << width << ": Marker" << i << " and Marker" << k << " at " << point.x << " " << point.y;
        // An open bubble could cover the next point and take its tap, so it is removed before
        // going on.
        scanner().RemovePlaceObjectSpotInfo();
        Play("wait 0.3");
        ++tried;
      }
    }
  }
  // Enough overlaps must have been tapped for the loop to mean anything. The two distances confirm
  // that the first places still stand on either side of the seeking distance.
  EXPECT_GE(tried, 3);
  EXPECT_GT(MetresAway(*places()[0]), 146);
  EXPECT_LT(MetresAway(*places()[1]), 145);
}

TEST_F(Scanner, StoredPlacesComeBackUnlessTheyAreFarTooStrongOrUnknown) {
  const auto kept = Plant(1), chest = Plant(kChest, -8);
  // One for each reason in the test's name: 27 steps are about 300 m and too far, monster 41 is
  // too strong, and no monster has the id 999.
  const RecordList<GeneratedPlace> dropped = {Plant(1, 27), Plant(41, 9), Plant(999, 16)};
  OpenMap();
  Scan();
  EXPECT_EQ(places().at(0), kept);
  EXPECT_EQ(places().at(1), chest);
  for (const auto& place : dropped) EXPECT_EQ(IndexOfSamePlace(store().allGeneratedPlaces, *place), -1);

  // A copy, because the relaunch loads the store anew. The loaded places are different objects, so
  // they are matched with these by position.
  const RecordList<GeneratedPlace> before = store().allGeneratedPlaces;
  Relaunch();
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  StepSeconds(1);
  // The third launch offers to sign in to the games service.
  Play("tap Cancel\nwait 1");
  const RecordList<GeneratedPlace> reloaded = store().allGeneratedPlaces;
  OpenMap();
  Scan();
  for (const auto& place : before) EXPECT_GE(IndexOfSamePlace(places(), *place), 0);

  Scan();
  // Compares pointers, so a place counts only if the loaded object itself is on the map, and only
  // once.
  const auto isShown = [](const std::shared_ptr<Place>& place) { return std::ranges::count(places(), place) == 1; };
  EXPECT_EQ(std::ranges::count_if(reloaded, isShown), std::ssize(before) - 4) << "a second scan replaces four";
}

TEST_F(Scanner, AScanKeepsTheChoiceOnTheSamePlaceOrDropsIt) {
  OpenMap();
  Scan();
  // A reference to the screen's own index, so later scans show up in it without being read again.
  int& chosen = ScannerScreenActions::chosenIndexInAllVisiblePlacesList();
  const int before = chosen = IndexOfSamePlace(places(), kMonument);
  Scan();
  // The new scan puts the monument at another index, so keeping the old number would have chosen a
  // different place.
  EXPECT_NE(chosen, before);
  EXPECT_TRUE(ScannerScreenActions::chosenPlace()->IsSamePlace(kMonument));

  // Far from the monument and the other catalogue places, so that just generated ones remain and
  // the choice has nothing to hold on to.
  Play("goto 51.5 -0.12\nwait 4");
  Scan();
  EXPECT_EQ(chosen, -1);
  EXPECT_EQ(places().size(), store().allGeneratedPlaces.size());
  // With -1 as the choice there is no place to open, and the click has to leave the scanner on the
  // screen.
  scanner().InteractClick();
  Play("wait 1\nexpect screen scanner");
}

TEST_F(Scanner, AVisitedCataloguePlaceRestsForADay) {
  OpenMap();
  Scan();
  // Removing the place from the visible lists counts as the visit that starts its rest.
  ScannerScreenActions::RemovePlaceFromVisibleLists(IndexOfSamePlace(places(), kMonument));
  Scan();
  EXPECT_EQ(IndexOfSamePlace(places(), kMonument), -1);
  // A day has 86400 seconds, so this goes one second past it.
  Play("clock +86401");
  Scan();
  EXPECT_GE(IndexOfSamePlace(places(), kMonument), 0);
}

TEST_F(Scanner, ACataloguePlaceHasOneNameInEveryLanguage) {
  Play("goto 54.6745 25.2895");
  OpenMap();
  TranslationLoader::SetTranslation("LT", true);
  Scan();
  const Place gates(25.28949, 54.67422);
  EXPECT_NEAR(MetresAway(gates), 31, 1);
  // The sentence around the name is translated, but the name stays as recorded: English for this
  // place, Lithuanian for the next one.
  Play("tap " + MarkerOf(gates) + "\nexpect \"Pastebėta netoli: Gates of Dawn\"\nexpect Interact\ntap 1200 300");
  Play("tap " + MarkerOf(Place(25.29061, 54.67554)) + "\nexpect \"Šv. Dvasios cerkvė\"");
}

TEST_F(Scanner, ASightOfAnActiveChainHasOneMarker) {
  OpenMap();
  Scan();
  const RecordList<POIPlace> sights = ChallengesManager::instance().GetActiveChallengePOIs();
  const auto cathedral = std::ranges::find_if(sights, [](const auto& sight) { return sight->IsSamePlace(kCathedral); });
  ASSERT_NE(cathedral, sights.end()) << "the first sight of the chain";
  Scan();
  const auto atCathedral = [](const auto& place) { return place->IsSamePlace(kCathedral); };
  EXPECT_EQ(std::ranges::count_if(places(), atCathedral), 1);
  // Compares pointers: the marker has to carry the chain's own record, not a catalogue record at
  // the same position.
  EXPECT_EQ(places()[IndexOfSamePlace(places(), kCathedral)], *cathedral);
  EXPECT_EQ(std::ranges::count_if(places(), [](const auto& place) { return place->IsSamePlace(kMonument); }), 1);
}

TEST_F(Scanner, AFillerPlaceSaysThatItIsFictional) {
  Play("goto 53.9958 23.9526");
  OpenMap();
  Scan();
  const Place filler(23.95239, 53.99572);
  ASSERT_GE(IndexOfSamePlace(places(), filler), 0);
  Play("tap " + MarkerOf(filler) + "\nexpect \"Spotted near Hill Fort Druskininkai (fictional)\"");
}

TEST_F(Scanner, AWalkShowsInTheStepTotalsWithinAMinute) {
  OpenMap();
  // The 75.3 m make 100 steps of 0.753 m each, and the minute lets the totals be brought up to
  // date.
  Play("walk 75.3 0\nwait 60");
  EXPECT_EQ(store().userInfo->totalSteps, 100);
  EXPECT_EQ(store().userInfo->totalActiveSteps, 100);
  EXPECT_FALSE(ScannerScreenActions::accelerometerBroken());
}

TEST_F(Scanner, NothingIsPaidBeforeThereIsAPosition) {
  const auto stored = Plant(1);
  OpenMap();
  Play("tap Back\nwait screen fightTypeSelect\nphone location off\nwait 1");
  // Stops the location service while the phone's location is off, so that the map opens without a
  // position. The screen is then requested through the state message instead of a tap.
  GPSWrapper::StopGPS();
  StepSeconds(6);
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowScannerScreen;
  StepSeconds(1);

  const int coins = store().currency1.intValue();
  scanner().ScanClick();
  StepSeconds(2);
  EXPECT_EQ(store().currency1.intValue(), coins);
  // Neither a new place nor a loss of the stored one: a refused scan must leave the list exactly
  // as it was.
  EXPECT_THAT(store().allGeneratedPlaces, testing::ElementsAre(stored));
  // What the location wrapper hands a new subscriber while the service runs without a fix.
  scanner().OnCoordinatesChanged(9999, 9999, 999999);
  scanner().ScanClick();
  StepSeconds(2);
  EXPECT_EQ(store().currency1.intValue(), coins);
  // The false latitude of 9999 must not reach the choice of zoom, which would otherwise leave 16.
  EXPECT_EQ(scanner().zoomLevel, 16);

  // The dialog about the location leads back.
  Play("key Escape\nwait screen fightTypeSelect");
}

TEST_F(Scanner, ALateOrRefusedAnswerLeavesTheButtonReady) {
  OpenMap();
  // With nothing to pay with, the first scan ends in a dialog. The coins that follow make the
  // second one affordable, so its outcome depends on the held answer alone.
  AdvanceAccount({.coins = 0, .mutagens = 0}, [this] { Step(); });
  Scan();
  ASSERT_THAT(DialogsManager::instance().activeDialogs(), testing::Not(testing::IsEmpty()));
  DialogsManager::instance().HideAllDialogs();
  AdvanceAccount({.coins = 100}, [this] { Step(); });
  // The purchase is held while the player leaves, so its answer reaches a closed screen. It must
  // not place markers there, nor leave the button stuck on "Scanning..." for the next visit.
  Play(R"(
    wait 1
    expect not "Scanning..."
    expect not Marker0
    backend fault User/BuyItem hold
    tap Scan
    expect "Scanning..."
    tap Back
    wait screen fightTypeSelect
    backend release
    wait 1)");
  ReopenMap();
  Play("expect not Marker0");
  Scan();
  Play("expect Marker0");
}

TEST_F(Scanner, SaysSoWhenThereAreNoTiles) {
  OpenMap();
  // The backend stops before the jump, so the tiles of the new area cannot be fetched.
  Play("expect not NoTiles\nbackend stop\ngoto 54.9 23.9\nwait NoTiles\ntap Back\nwait screen fightTypeSelect");
}

TEST_F(Scanner, IsClosedToAFakedPosition) {
  Play("phone mock.enabled on");
  OpenMap();
  // Allowing mock locations does not close the map by itself; an app that supplies them does. Six
  // more seconds check that the warning is not stacked up by repeated checks.
  Play("pause\nphone mock.app on\nresume\nwait screen fightTypeSelect\nwait 6");
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 1u);
  Play("key Escape\nphone mock.app off\nwait 6\nkey Escape\nwait 1");
  EXPECT_THAT(DialogsManager::instance().activeDialogs(), testing::IsEmpty());
}

TEST_F(Scanner, AChestCostsADrinkGivesThreeKindsAndLeavesTheMap) {
  const auto chest = Plant(kChest);
  OpenMap();
  Scan();
  const auto itemsOwned = [] {
    int count = 0;
    for (const auto& owned : store().userOwnedItemCookies_list) count += owned->count;
    for (const auto& owned : store().userOwnedItemIngredients_list) count += owned->count;
    return count;
  };
  // Makes room for cookies, since a full box would turn the chest's contents into ingredients.
  AdvanceAccount({.cookieSlots = 8}, [this] { Step(); });
  const int itemsBefore = itemsOwned();
  const int coins = store().currency1.intValue();
  // The price is stored with a fraction and charged rounded up.
  const int price = static_cast<int>(std::ceil(store().allItemDrinks.at(21)->priceCurrency1));

  Play("tap Marker0\ntap Interact\nwait \"Treasure chest\"\ntap \"Open for\"\nwait 2\nexpect sound ChestReward");
  EXPECT_EQ(store().currency1.intValue(), coins - price);
  // Three kinds come out of the chest, two of them as single items and one as a pair, four items
  // in all.
  EXPECT_EQ(itemsOwned(), itemsBefore + 1 + 1 + 2);
  // The opened chest has to go from the visible places and from the saved ones, or the next scan
  // would bring it back.
  EXPECT_EQ(IndexOfSamePlace(places(), *chest), -1);
  EXPECT_EQ(IndexOfSamePlace(store().allGeneratedPlaces, *chest), -1);
  ExpectMarkersMatchPlaces();
  Play("key Escape\nwait 1\nexpect screen scanner");
}

TEST_F(Scanner, AChestStaysWhenItsDrinkCannotBePaid) {
  const auto chest = Plant(kChest);
  OpenMap();
  Scan();
  AdvanceAccount({.coins = 0, .mutagens = 0}, [this] { Step(); });
  Play(R"(
    tap Marker0
    tap Interact
    wait "Treasure chest"
    tap "Open for"
    wait 2
    expect not "Treasure chest"
    expect not sound ChestReward)");
  // The chest is still the first place, so the player can return to it with enough money.
  EXPECT_EQ(places().at(0), chest);
}

TEST_F(Scanner, AFullCookieBoxTurnsAChestIntoIngredients) {
  AccountPlan full;
  // Three of every cookie in the catalogue leave no room for another in the box.
  for (const auto& cookie : store().allItemCookies_list) full.items.push_back({cookie->id, ItemType::Cookie, 3});
  AdvanceAccount(full, [this] { Step(); });

  const std::vector<ItemAmount> items = ScannerScreenActions::GenerateDroppedItems();
  ASSERT_EQ(items.size(), 3u);
  for (const ItemAmount& item : items)
    EXPECT_EQ(std::pair(item.itemType, item.count), std::pair(ItemType::Ingredient, 2));
  Play("expect event \"Explore:Chest:FullCookieBox\"");
}

}  // namespace
}  // namespace fk
