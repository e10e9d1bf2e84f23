#include "core/general_actions.h"
#include "engine/render/sprite_renderer.h"
#include "engine/singleton.h"
#include "exploration/map_tiles_loader.h"
#include "exploration/map_visual_spot.h"
#include "exploration/map_visual_spot_info.h"
#include "exploration/scanner_screen_actions.h"
#include "platform/settings.h"
#include "platform/simulated_phone.h"
#include "scenes/builders.h"
#include "scenes/exploration/key_hints.h"
#include "scenes/exploration/map_marker.h"
#include "scenes/menu_scene.h"

namespace fk {
namespace {

// The map lies far enough back for its bubbles to stay behind the buttons.
constexpr float kMapZ = 5;
// Tiles that have not come yet must count as open land, or the search for random places would reject them.
constexpr Color32 kLandColor{242, 239, 233};
// By then the player has found the keys.
constexpr int kStepsToLearnWalking = 8;

// Points the player's dot the way that the Up key walks.
class FacesHeading : public Component {
 public:
  void OnFrame() override { object().SetLocalEulerAngles({0, 0, -SimulatedPhone::instance().heading()}); }
};

void BuildMap(Widget screenMiddle, ScannerScreenActions& actions) {
  constexpr int kSide = MapTileInfo::tileSize;
  const Widget map = Group(screenMiddle, "Centre").Into(actions.mapCentre);
  actions.mapTilePlaceholder =
      std::make_shared<Sprite>(std::make_shared<Texture>(Image(kSide, kSide, kLandColor)), Vec2(0, 1));
  actions.groundHolder = Group(map, "Ground");
  actions.tileHolder = Group(*actions.groundHolder, "Tiles");
  actions.tileTemplate = {"MapTile", [placeholder = actions.mapTilePlaceholder](SceneObject& tile) {
                            tile.Add<SpriteRenderer>().sprite = placeholder;
                            tile.Add<MapTile>();
                          }};

  // The pictures leave a margin round circles of 4.769 and 2.433 units.
  actions.scannerAreaFar = Picture(*actions.groundHolder, "AreaFar", "UI/Map/area_far", 9.68f).Hidden();
  actions.scannerAreaNear = Picture(*actions.groundHolder, "AreaNear", "UI/Map/area_near", 5).Hidden();
  actions.spotHolder = Group(map, "Markers");
  actions.spotTemplate = MapMarkerTemplate();
  actions.markerBounds = MapMarkerBounds();
  // Over the markers, so that one on the player's own spot does not hide it, and under their bubbles.
  Picture(map, "Player", "UI/Map/player", 0.9f).Z(-MapVisualSpot::kBubbleLift / 2)->Add<FacesHeading>();
}

void BuildScanButton(SceneObject& parent, ScannerScreenActions& actions) {
  // The price stands under the word. A long word may reach into the middle of the bottom, which the map leaves free.
  constexpr float kWidest = 5.2f;
  const Widget button = Button(parent, "Scan", theme::kMainAction, {4.5f, 1.5f})
                            .At(5.5f, -3.5f)
                            .OnClick(actions, &ScannerScreenActions::ScanClick)
                            .SlideIn({5, 0});
  actions.scanButtonHitArea = button;
  actions.keptClear.push_back(button);
  const Widget radar = Picture(button.Part("Face"), "Radar", "UI/Map/radar", 1.02f).At(-1.52f, 0);
  actions.scanButtonSweep = Picture(radar, "Sweep", "UI/Map/radar_sweep", 1.02f);
  actions.scanButtonLabel = Label(button.Part("Face"), "Price", theme::kHeading, {2.79f, 1.3f}).At(0.495f, 0);
  button.GrowsForCaption(kWidest, Edge::Right, "Price");
}

// It stands clear of the far circle, so that it never covers a marker of a fresh scan.
Widget KeysHint(SceneObject& parent) {
  constexpr float kKey = 0.56f;
  constexpr float kPitch = 0.63f;
  const Widget hint = Panel(parent, "WalkingKeys", {2.5f, 3.4f}, theme::kRounded).Tint(theme::kInk.WithAlpha(0.8f));
  BuildKeyCap(hint, "W", {0, 1.22f}, kKey);
  BuildKeyCap(hint, "A", {-kPitch, 1.22f - kPitch}, kKey);
  BuildKeyCap(hint, "S", {0, 1.22f - kPitch}, kKey);
  BuildKeyCap(hint, "D", {kPitch, 1.22f - kPitch}, kKey);
  Label(hint, "WalkCaption", theme::kValue, {2.2f, 0.5f}).At(0, 0).Caption("SCANNER_KEYS_WALK").OneLine();
  BuildKeyCap(hint, "Shift", {0, -0.7f}, 1.3f);
  Label(hint, "RunCaption", theme::kValue, {2.2f, 0.5f}).At(0, -1.29f).Caption("SCANNER_KEYS_RUN").OneLine();
  return hint.At(-6.5f, -0.95f);
}

// Whether a marker's open bubble reaches over the object's picture, as seen on the screen.
bool IsUnderABubble(const ScannerScreenActions& actions, const SceneObject& object) {
  const Bounds covered = object.Get<SpriteRenderer>()->bounds();
  for (const Ref<MapVisualSpot>& marker : actions.allVisiblePlacesVisual) {
    if (!marker || !marker->placeObjectSpotInfo) continue;
    const Bounds body = marker->placeObjectSpotInfo->backgroundSpriteRenderer->bounds();
    if (glm::all(
            glm::lessThan(glm::abs(Vec2(body.center - covered.center)), Vec2(body.extents() + covered.extents())))) {
      return true;
    }
  }
  return false;
}

void BuildNotices(SceneObject& screen, ScannerScreenActions& actions) {
  // Between the tiles and the bubbles. A bubble on the left half can reach over it, and then the keys give way until
  // the bubble closes, rather than lie half hidden under it.
  const Widget left = Group(screen, "Left").Z(kMapZ + 0.5f).Anchor(Edge::BottomLeft);
  SceneObject& keys = KeysHint(left);
  left->Add<ShownWhile>(keys, [screen = Ref(&actions), keys = Ref(&keys)] {
    return SimulatedPhone::instance().stepCounter() < kStepsToLearnWalking && !IsUnderABubble(*screen, *keys);
  });

  const Widget bottom = Group(screen, "Notices").Anchor(Edge::Bottom);
  const Widget noTiles = Panel(bottom, "NoTiles", {7, 0.8f}, theme::kPill).At(-1.4f, -3.6f);
  Label(noTiles, "Caption", theme::kValue, {6.5f, 0.6f}).Caption("SCANNER_NO_TILES").OneLine();
  bottom->Add<ShownWhile>(noTiles, Delegate<bool()>(&actions, &ScannerScreenActions::hasMissingTiles));

  // Tiles of another server are credited to their makers.
  const Widget credits = Group(bottom, "Credits");
  const Widget credit = Panel(credits, "TileCredit", {4.6f, 0.32f}, theme::kRounded).At(0, -4.3f);
  Label(credit, "Caption", theme::kBody.Sized(0.22f), {4.4f, 0.3f}).Text(Singleton<Settings>().tileCredit).OneLine();
  credits->Add<ShownWhile>(credit, [] { return !Singleton<Settings>().tileHost.empty(); });
}

}  // namespace

// The monster selector and the currencies are roots of their own, along the top edge.
void BuildScannerScreen(SceneObject& screen) {
  auto& actions = screen.Add<ScannerScreenActions>();
  screen.Add<MapTilesLoader>();

  BuildMap(Group(screen, "Map").Z(kMapZ).Anchor(Edge::Middle), actions);
  BuildNotices(screen, actions);
  actions.keptClear.push_back(BackButton(screen).OnClick(&GeneralActions::BackClick));
  BuildScanButton(Group(screen, "Right").Anchor(Edge::BottomRight), actions);
}

}  // namespace fk
