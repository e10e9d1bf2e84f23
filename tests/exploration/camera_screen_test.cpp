/*
 * Drives the camera screen as a player would: scripts of taps, walks and phone settings go through
 * Play, and the tests then read scene objects, saved state and drawn pixels. A test plants a place
 * near the start, then Seek opens the map, scans, taps the marker and enters the camera screen, so
 * planting comes before Seek. Over the backdrop the screen holds the chosen place alone; with the
 * camera's picture and a compass it has a holder for each visible place, in the order of the list.
 * A permission granted before Seek opens the screen with the picture at once.
 */
#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "core/loading_screen_manager.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/singleton.h"
#include "exploration/ar_gyro_character_positioner.h"
#include "exploration/camera_effects.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/photo_capture.h"
#include "exploration/view_components.h"
#include "exploration/webcam_texture_applier.h"
#include "records/owned_monster.h"
#include "tests/exploration/map_test.h"
#include "ui/gui_button_2d.h"
#include "ui/input_manager.h"
#include "ui/translation_loader.h"

namespace fk {
namespace {

constexpr int kMonster = 4;
constexpr int kChest = 10001;

class CameraScreen : public MapTest {
 public:
  explicit CameraScreen(GameOptions options = {}) : MapTest(std::move(options)) {}
  static CameraScreenActions& screen() {
    return *MenuScreenToSceneObjectLinker::instance()->screenCamera->Get<CameraScreenActions>();
  }
  static auto& holders() { return screen().characterPositioner->ARObjects; }

  // Saves a generated place so many metres from the start.
  static std::shared_ptr<GeneratedPlace> Plant(int objectId, double east, double north) {
    // The divisors are metres per degree: 111195 for latitude, and 64280 for longitude, which is
    // 111195 times the cosine of 54.6845 degrees. So 100 m east adds about 0.001556 to the
    // longitude. The result is a shared pointer of its own, so it stays valid when a test takes
    // the place out of the list.
    return store().allGeneratedPlaces.emplace_back(
        std::make_shared<GeneratedPlace>(25.2872 + east / 64280, 54.6845 + north / 111195, objectId));
  }
  static ARGyroObjectHolderController& HolderOf(const Place& place) {
    // Holders and places share their indices only while the view shows each visible place. With
    // the chosen place alone there is one holder, whatever its index in the list, and tests take
    // holders().at(0) instead.
    return *holders().at(IndexOfSamePlace(places(), place));
  }

  // The marker's name holds the index of the place in the visible list, so it is worked out after
  // the scan has filled that list.
  void OpenBubble(const Place& place) {
    OpenMap();
    Scan();
    Play("tap " + MarkerOf(place) + "\nwait 1");
  }
  void Seek(const Place& place) {
    OpenBubble(place);
    Play("tap SeekPlace\nwait screen camera\nwait 1");
  }
  // WorldToScreenPoint counts y from the bottom of the screen and the script's tap from the top.
  // On a screen 900 high, a point at y 200 is tapped at 700. The object has to be in view.
  void TapInWorld(const SceneObject& object) {
    const Vec3 point = screen().ARGyroCamera->WorldToScreenPoint(object.position());
    Play(fmt::format("tap {} {}", RoundToInt(point.x), Screen::height() - RoundToInt(point.y)));
  }
  // Taps through a conversation until no place is chosen any more, which is the sign that it has
  // ended. The limit of 20 lines keeps a conversation that never ends from hanging the test.
  void HearOut() {
    for (int line = 0; line < 20 && ScannerScreenActions::chosenPlace(); ++line) Play("wait 1\ntap NextLine");
  }
};

TEST_F(CameraScreen, WithoutTheCameraFacesTheChosenPlaceAndFightsWithinReach) {
  Seek(*Plant(kMonster, 100, 0));
  ASSERT_EQ(holders().size(), 1u);
  const ARGyroObjectHolderController& holder = *holders()[0];
  // Over the backdrop a place 100 m to the east is drawn 40 units away. With the camera's picture
  // the units are metres, as the test of near, far and beyond shows.
  EXPECT_LT(glm::distance(holder.stuff3D->position(), Vec3(40, -8.27f, 0)), 0.3f);
  EXPECT_NEAR(screen().ARGyroCamera->object().eulerAngles().y, 90, 0.5f);
  Play("expect \"100 m\"\nexpect GoCloser\nexpect not PlaceAction");

  // Walking 50 m at heading 90, which is east, leaves 50 of the 100 m, and that is within reach of
  // a fight.
  Play("walk 50 90\nwait 4\nexpect not GoCloser");
  TapInWorld(*holder.actionButtonHolderNoAR);
  Play("wait screen fight");
  EXPECT_EQ(store().fightType, FightType::GPSRandomSpot);
  EXPECT_EQ(store().chosenEnemyMonster->monsterId(), kMonster);
}

TEST_F(CameraScreen, FarPlacesFadeIntoTheHazeAndTheBackdropsMeadowGetsAShadow) {
  Seek(*Plant(kMonster, 100, 0));
  Camera& view = *screen().ARGyroCamera;
  ASSERT_TRUE(view.object().Get<CameraFogSetter>());
  std::optional<Fog> fogWhileDrawing;
  // The fog is copied while the world's camera is about to draw, because it is off again once the
  // frame is done. The optional stays empty if that camera never draws, which the first assertion
  // after the capture catches.
  view.beforeRender.Add(&view, [&fogWhileDrawing] { fogWhileDrawing = Singleton<Fog>(); });

  const SceneObject& body = *holders().at(0)->stuff3D;
  SceneObject& caster = *body.FindChild("GroundShadow/Caster");
  const SceneObject& ground = *body.FindChild("GroundShadow/Ground");
  ASSERT_TRUE(caster.Get<ShadowCameraController>() && caster.Get<SetCameraViewport>());
  EXPECT_TRUE(caster.Get<Camera>()->customProjection);
  CaptureScreen();
  ASSERT_TRUE(fogWhileDrawing);
  EXPECT_TRUE(fogWhileDrawing->enabled);
  EXPECT_FALSE(Singleton<Fog>().enabled) << "the interface's cameras draw without it";

  // The silhouette, shown on the ground.
  const auto& picture = caster.Get<Camera>()->targetTexture;
  ASSERT_TRUE(picture);
  EXPECT_EQ(ground.Get<MeshRenderer>()->material()->mainTexture, picture);
  const Image silhouette = picture->CopyImage();
  // Counts the fully opaque pixels. The two bounds say that the silhouette is neither missing nor
  // a filled picture: it covers between a twentieth and a half of the texture.
  const auto dark = std::ranges::count_if(silhouette.pixels(), [](Color32 pixel) { return pixel.a == 255; });
  EXPECT_GT(dark, silhouette.width() * silhouette.height() / 20);
  EXPECT_LT(dark, silhouette.width() * silhouette.height() / 2);

  // With the permission already granted, the toggle switches the picture on without a question
  // that would need an answer.
  Play("phone permission.camera granted\ntap ToggleCamera\nwait 2");
  EXPECT_FALSE(holders().at(0)->stuff3D->FindChild("GroundShadow")->activeSelf())
      << "the camera's picture has no ground";
}

// The sparkles about a chest glow, and light casts no shadow: the caster draws the chest without them, beside the chest
// its silhouette is empty, and the view still shows them.
TEST_F(CameraScreen, TheSparklesAboutAChestCastNoShadow) {
  Seek(*Plant(kChest, 100, 0));
  const ARGyroObjectHolderController& holder = *holders().at(0);
  Camera& caster = *holder.stuff3D->FindChild("GroundShadow/Caster")->Get<Camera>();
  const MeshRenderer& chest = *holder.objectVisualHolder->GetInChildren<MeshRenderer>();
  // The sparkles hang on a node of the chest's mesh, so they are found by the node's name and not
  // as an object of their own renderer.
  const auto sparkles =
      std::ranges::find(chest.nodes, "orbit", [](const Ref<SceneObject>& node) { return node->name; });
  ASSERT_NE(sparkles, chest.nodes.end());
  std::optional<Vec3> whileCasting, whileViewed;
  // Both cameras draw in the same frame, and the node's scale differs between them. It therefore
  // has to be read as each camera starts; after the frame one of the two values would be gone.
  caster.beforeRender.Add(&caster, [&] { whileCasting = (*sparkles)->localScale(); });
  screen().ARGyroCamera->beforeRender.Add(&*screen().ARGyroCamera, [&] { whileViewed = (*sparkles)->localScale(); });
  CaptureScreen();
  ASSERT_TRUE(whileCasting && whileViewed);
  EXPECT_EQ(*whileCasting, Vec3(0));
  EXPECT_GT(whileViewed->x, 0);

  // The columns of the caster's picture that the chest's lit parts fill, with room for the outline.
  constexpr float kOutline = 3;
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (const MeshVertex& vertex : chest.mesh->vertices()) {
    // Vertices with a shading of 0 are the ones that glow. Counting them in would widen the box to
    // the sparkles, and their shadow could then never be found beside the chest.
    if (vertex.shading == 0) continue;
    // Each vertex is stored in the space of its node, so the matrix of that node takes it to the
    // world before the caster's camera maps it to a column of its picture.
    const Vec3 at = chest.nodes.at(vertex.node)->worldMatrix() * Vec4(vertex.position, 1);
    const float x = caster.WorldToScreenPoint(at).x;
    left = std::min(left, x - kOutline);
    right = std::max(right, x + kOutline);
  }
  const Image silhouette = caster.targetTexture->CopyImage();
  int beside = 0, under = 0;
  for (int y = 0; y < silhouette.height(); ++y) {
    for (int x = 0; x < silhouette.width(); ++x) {
      if (silhouette.at(x, y).a == 0) continue;
      // The conditional yields one of the two counters itself, so the increment goes to that
      // counter.
      ++(x < left || x > right ? beside : under);
    }
  }
  // Without this bound an empty picture would pass the check that nothing lies beside the chest.
  EXPECT_GT(under, silhouette.width() * silhouette.height() / 20);
  EXPECT_EQ(beside, 0);
}

TEST_F(CameraScreen, AMonstersFloatIsDampedAboveItsFeet) {
  Seek(*Plant(kMonster, 100, 0));
  SceneObject& stance = *holders().at(0)->objectVisualHolder->FindDescendant("stance");
  ASSERT_TRUE(stance.Get<AnimatedPositionLimiter>());
  float highest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    // The peak over 240 frames is compared with the damped height: of the 0.14, the part above
    // 0.04 is halved, which gives 0.04 + 0.5 * 0.10 = 0.09.
    highest = std::max(highest, stance.localPosition().y);
  }
  // Undamped, the float lifts it 0.14.
  EXPECT_NEAR(highest, 0.04f + 0.5f * (0.14f - 0.04f), 0.005f);
}

TEST_F(CameraScreen, WithTheCameraStandsEveryPlaceAtItsDistance) {
  // The three distances fall on the two sides of two limits: at 60 m the place can be acted on, at
  // 100 m the player is told to go closer, and at 150 m the place is not shown.
  const auto near = Plant(kMonster, 0, 60), far = Plant(kMonster, -100, 0), beyond = Plant(kMonster, 0, -150);
  Seek(*near);
  // Heading 0 is north, which is +z in the world. The permission is still open here, so the toggle
  // asks and the script has to answer.
  Play("phone heading 0\ntap ToggleCamera\nwait 1\ntap \"Allow\"\nwait 2");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  ASSERT_EQ(holders().size(), places().size());
  EXPECT_NEAR(HolderOf(*near).stuff3D->position().z, 60, 0.5f);
  EXPECT_TRUE(HolderOf(*near).actionButtonHolder->activeInHierarchy());
  EXPECT_TRUE(HolderOf(*near).recognitionTarget->activeInHierarchy());
  EXPECT_FALSE(HolderOf(*beyond).object().activeSelf());
  // The place lies to the west while the view looks north, so its arrow stands at the left side,
  // at x -6. Turning to 270 brings the place itself into view.
  EXPECT_TRUE(HolderOf(*far).directionArrow->activeInHierarchy());
  EXPECT_NEAR(HolderOf(*far).directionArrow->position().x, -6, 0.01f);

  Play("phone heading 270\nwait 1");
  EXPECT_TRUE(HolderOf(*far).recognitionTarget->activeInHierarchy());
  EXPECT_TRUE(HolderOf(*far).goCloserInfo->activeInHierarchy());

  Play("tap ToggleCamera\nwait 1");
  EXPECT_FALSE(store().ARCameraEnabled);
  EXPECT_EQ(holders().size(), 1u);
}

TEST_F(CameraScreen, ArrowsTowardsOneSideStandApart) {
  Play("phone permission.camera granted\nphone heading 0");
  const auto chosen = Plant(kMonster, 0, 30);
  // Seen from the start these four lie within about 2.4 degrees of one another, from 268.6 to
  // 271.0, so arrows placed by bearing alone would cover each other.
  const std::shared_ptr<GeneratedPlace> west[] = {Plant(kMonster, -100, 0), Plant(kMonster, -120, 2),
                                                  Plant(kMonster, -80, -2), Plant(kMonster, -90, -1)};
  Seek(*chosen);
  for (size_t i = 0; i < std::size(west); ++i) {
    const SceneObject& arrow = *HolderOf(*west[i]).directionArrow;
    ASSERT_TRUE(arrow.activeInHierarchy());
    EXPECT_NEAR(arrow.position().x, -6, 0.01f);
    EXPECT_LE(std::abs(arrow.position().y), 2.31f) << "clear of the corners";
    // Compares each arrow with those before it, so each pair is measured once. The least distance
    // of 1.09 is twice the arrow's radius of 0.55, less a small tolerance.
    for (size_t k = 0; k < i; ++k) {
      EXPECT_GE(glm::distance(Vec2(arrow.position()), Vec2(HolderOf(*west[k]).directionArrow->position())), 1.09f);
    }
  }
}

// The box on the screen, in pixels, about what an object of the world draws; none if it reaches behind the camera.
std::optional<Rect> PixelsOf(SceneObject& object, const Camera& camera) {
  // The box starts inside out, so the first corner sets both ends. If no renderer is active it
  // stays that way, and low.x > high.x then tells that nothing was drawn.
  Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Renderer* part : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
    const Bounds drawn = part->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner's number pick the sign for x, y and z: corner 5, binary 101,
      // is right, low and far along +z. All eight are needed because perspective can make any of
      // them the outermost.
      const Vec3 at = camera.WorldToScreenPoint(
          drawn.center + drawn.extents() * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
      // The z of a screen point is its depth. A corner nearer than the near plane has no usable
      // place on the screen, so the whole box is given up.
      if (at.z < camera.nearClipPlane) return std::nullopt;
      low = glm::min(low, Vec2(at));
      high = glm::max(high, Vec2(at));
    }
  }
  if (low.x > high.x) return std::nullopt;
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The test framework creates a fixture without arguments, so another seed needs a class of its
// own. The test taps Marker2 and counts targets near the edges, so a change of seed can change
// what it meets.
class CameraScreenOfSeed3 : public CameraScreen {
 public:
  CameraScreenOfSeed3() : CameraScreen({.seed = 3}) {}
};

// The places of a scan all round, with monsters in view near the edges: as the view turns, no arrow lies on the target
// that frames a monster in view or on its distance, nor on another arrow.
TEST_F(CameraScreenOfSeed3, ArrowsKeepOffTheTargetsInViewAndOffOneAnother) {
  Play("resize 1600 900\nphone permission.camera granted\nphone heading 0");
  OpenMap();
  Scan();
  Play("tap Marker2\nwait 1\ntap SeekPlace\nwait screen camera\nwait 2");
  // Arrows and target frames belong to the interface, so their pixels come from its camera and not
  // from the one that draws the world.
  const Camera& interface = *Ref(InputManager::instance().cameraForInputDepth());
  // The round body of an arrow, with its distance, and how far the frame of the arrows lies inside the screen.
  const float unit = static_cast<float>(Screen::height()) / 9;
  const float radius = 0.55f * unit;
  int reachingTheFrame = 0;
  for (const int heading : {0, 45, 90, 135, 180, 225, 270, 315}) {
    Play(fmt::format("phone heading {}\nwait 0.5", heading));
    std::vector<Rect> targets;
    std::vector<Vec2> arrows;
    for (const Ref<ARGyroObjectHolderController>& holder : holders()) {
      if (!holder->object().activeSelf()) continue;
      if (holder->directionArrow->activeInHierarchy()) {
        arrows.push_back(Vec2(interface.WorldToScreenPoint(holder->directionArrow->position())));
      }
      if (!holder->recognitionTarget->activeInHierarchy()) continue;
      for (const Renderer* part : holder->recognitionTarget->GetAllInChildren<Renderer>(Inactive::Skip)) {
        const Bounds drawn = part->bounds();
        const Vec2 low(interface.WorldToScreenPoint(drawn.min())), high(interface.WorldToScreenPoint(drawn.max()));
        targets.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        // Counts target parts that come within 2 units of the left or right edge, here below 200
        // or above 1400 pixels. Only there can a target meet an arrow, so the count shows at the
        // end that the test had something to test.
        reachingTheFrame += low.x < 2 * unit || high.x > static_cast<float>(Screen::width()) - 2 * unit;
      }
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
      for (const Rect& target : targets) {
        // Clamping the arrow's centre to the target gives the nearest point of the target. An
        // arrow 80 pixels to its left is 80 away and passes; one whose centre lies inside is 0
        // away and fails.
        EXPECT_GE(glm::distance(glm::clamp(arrows[i], target.min(), target.max()), arrows[i]), radius) << heading;
      }
      for (size_t k = 0; k < i; ++k) EXPECT_GE(glm::distance(arrows[i], arrows[k]), 2 * radius) << heading;
    }
  }
  EXPECT_GT(reachingTheFrame, 0) << "a target reached over the frame of the arrows";
}

// Near the left edge of a 4:3 screen, in every language, the go-closer sign stands whole on the screen.
TEST_F(CameraScreen, ASignNearTheEdgeStaysWholeInEveryLanguage) {
  Play("resize 1200 900\nphone permission.camera granted\nphone heading 0");
  const auto chosen = Plant(kMonster, 0, 30);
  // This place is 100 m away at a bearing of about 323 degrees, so it starts 37 degrees left of
  // the view. Each turn to the right, up to heading 15, pushes it further towards the left edge.
  const auto atEdge = Plant(kMonster, -60, 80);
  Seek(*chosen);
  const Camera& view = *screen().ARGyroCamera;
  for (const char* language : {"EN", "ES", "DE", "RU", "IT", "FR", "LT"}) {
    TranslationLoader::SetTranslation(language, true);
    for (const int heading : {0, 5, 10, 15}) {
      Play(fmt::format("phone heading {}\nwait 0.5", heading));
      SceneObject& sign = *HolderOf(*atEdge).goCloserInfo;
      ASSERT_TRUE(sign.activeInHierarchy());
      const auto pixels = PixelsOf(sign, view);
      // A sign that has left the screen altogether, or reaches behind the camera, has nothing to
      // keep whole. One that still shows a single column of pixels is checked.
      if (!pixels || pixels->max().x <= 0) continue;
      EXPECT_GE(pixels->x, 0) << language << " " << heading;
      EXPECT_LE(pixels->max().x, Screen::width()) << language << " " << heading;
      EXPECT_GE(pixels->y, 0) << language << " " << heading;
    }
  }
}

TEST_F(CameraScreen, ShowsTheTurningKeysUntilTheyHaveTurnedTheView) {
  Play("phone permission.camera granted\nphone heading 0");
  Seek(*Plant(kMonster, 0, 30));
  // One second of turning is not enough to dismiss the keys, but two more the other way are.
  // Switching the picture off and on afterwards must not bring them back.
  Play(
      "expect TurningKeys\nkey Right 1\nwait 0.2\nexpect TurningKeys\nkey Left 2\nwait 0.2\nexpect not "
      "TurningKeys");
  Play("tap ToggleCamera\nwait 1\ntap ToggleCamera\nwait 1\nexpect not TurningKeys");
}

TEST_F(CameraScreen, APhotoGivesTheButtonsAndThePreviewBack) {
  Play("phone permission.camera granted\nphone heading 0");
  const auto place = Plant(kMonster, 0, 3);
  Seek(*place);
  Play("tap Capture\nwait 2");
  EXPECT_TRUE(screen().photoCapture->isCapturingNow());
  Play("key Escape\nwait 1");
  EXPECT_FALSE(screen().photoCapture->isCapturingNow());
  EXPECT_TRUE(HolderOf(*place).actionButtonHolder->activeInHierarchy());
  // A pause may take the webcam away, so the resume has to start it again. Leaving for the scanner
  // has to stop it.
  Play("pause\nresume\nwait 1");
  EXPECT_TRUE(WebcamTextureApplier::instance()->CameraIsRunning());
  Play("tap Back\nwait screen scanner");
  EXPECT_FALSE(WebcamTextureApplier::instance()->CameraIsRunning());
}

TEST_F(CameraScreen, WithoutACompassTheCameraFacesTheChosenPlace) {
  // Both kinds of motion sensing have to be off for the phone to count as having no compass. The
  // view then falls back to one place and faces it: 50 m west is 270 degrees.
  Play("phone permission.camera granted\nphone motion.full off\nphone motion.partial off");
  Seek(*Plant(kMonster, -50, 0));
  Play("wait 2");
  EXPECT_EQ(holders().size(), 1u);
  EXPECT_NEAR(screen().ARGyroCamera->object().eulerAngles().y, 270, 1);
}

TEST_F(CameraScreen, ADeniedPermissionKeepsTheBackdropAndAsksAgainNextTime) {
  Seek(*Plant(kMonster, 0, 30));
  Play("tap ToggleCamera\nwait 1\ntap \"Deny\"\nwait 1");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(store().ARCameraEnabled);
  EXPECT_TRUE(screen().fakeARView->activeSelf());
  EXPECT_FALSE(screen().webCamView->activeSelf());
  EXPECT_EQ(screen().surroundingModeButton->secondLayer->sprite, screen().enableARImage);
  ASSERT_EQ(holders().size(), 1u);
  EXPECT_TRUE(holders()[0]->actionButtonHolderNoAR->activeInHierarchy());
  // A denial is not final: the next toggle has to put the question again, which the button on it
  // proves.
  Play("tap ToggleCamera\nwait 1\nexpect \"Deny\"");
}

TEST_F(CameraScreen, AnAnswerThatComesAfterTheScreenWasLeftSwitchesNothingOn) {
  Seek(*Plant(kMonster, 0, 30));
  Play("tap ToggleCamera\nwait 1");
  // Moves on to the scanner while the question is still open, so that the tap on Allow reaches a
  // screen that is no longer shown.
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowScannerScreen;
  Play("wait screen scanner\ntap \"Allow\"\nwait 1");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(screen().webCamView->activeSelf());
  // The applier may never have been created, and that counts as not running; the test for null has
  // to come first.
  EXPECT_FALSE(WebcamTextureApplier::instance() && WebcamTextureApplier::instance()->CameraIsRunning());
}

TEST_F(CameraScreen, ABlockedPermissionLeavesNoOverlay) {
  // A blocked permission brings no question and so no tap that could end the wait. The loading
  // overlay has to go away without one.
  Play("phone permission.camera blocked");
  Seek(*Plant(kMonster, 0, 30));
  Play("tap ToggleCamera\nwait 1");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(screen().webCamView->activeSelf());
}

TEST_F(CameraScreen, AnOpenedChestVanishesAndStaysAwayAfterAResume) {
  const auto chest = Plant(kChest, 0, 30);
  Seek(*chest);
  TapInWorld(*holders().at(0)->actionButtonHolderNoAR);
  Play("wait 1\ntap DialogAction\nwait 3");
  EXPECT_EQ(IndexOfSamePlace(places(), *chest), -1);
  // The holder is still in the list right after the opening, with its object hidden. The resume
  // builds the list anew from the remaining places, and then it is empty.
  EXPECT_FALSE(holders().at(0)->stuff3D->activeSelf());
  Play("pause\nresume\nwait 1");
  EXPECT_TRUE(holders().empty());
}

TEST_F(CameraScreen, TheCalibrationPromptClosesOnceTheCompassIsGood) {
  Play("phone compass.accuracy 0");
  Seek(*Plant(kMonster, 0, 30));
  Play("expect \"Calibrate the compass\"\nphone compass.accuracy 3\nwait 2\nexpect not \"Calibrate the compass\"");
}

TEST_F(CameraScreen, SaysSoWhenNoObjectIsInRange) {
  Play("phone permission.camera granted\nphone heading 0");
  const auto place = Plant(kMonster, 0, 100);
  Seek(*place);
  // 0.01 degrees of latitude is about 1112 m, so the player now stands some 1.2 km south of the
  // place. The holder stays, but its object is switched off.
  Play("expect not NoMonsters\ngoto 54.6745 25.2872\nwait 4\nexpect \"No monsters nearby\"");
  EXPECT_FALSE(HolderOf(*place).object().activeSelf());

  // Without a compass the view shows the chosen place alone, and says why it cannot be seen.
  Play("goto 54.6845 25.2872\nwait 4\nexpect not NoMonsters\nphone motion.full off\nphone motion.partial off");
  // The sensors were switched off while the screen was open; the pause and resume let it start
  // again without them.
  Play("pause\nresume\ngoto 54.6745 25.2872\nwait 4\nexpect \"This monster is too far away\"");
}

TEST_F(CameraScreen, AConversationBeforeAFightUsesThePlaceUpFirst) {
  const auto place = Plant(kMonster, 0, 30);
  place->interactionType = InteractionType::DialogFight;
  place->conversationIdBeforeFight = 1;
  Seek(*place);
  TapInWorld(*holders().at(0)->actionButtonHolderNoAR);
  Play("wait 1\nexpect NextLine\nexpect screen camera");
  HearOut();
  Play("wait screen fight");
  // The place has to be gone from the visible list and from the saved one, or the same monster
  // could be fought again. The fight does not depend on it, since the enemy is kept in the store.
  EXPECT_EQ(IndexOfSamePlace(places(), *place), -1);
  EXPECT_EQ(
      std::ranges::count_if(store().allGeneratedPlaces, [&](const auto& kept) { return kept->IsSamePlace(*place); }),
      0);
  EXPECT_EQ(store().fightType, FightType::GPSRandomSpot);
  EXPECT_EQ(store().chosenEnemyMonster->monsterId(), kMonster);
}

TEST_F(CameraScreen, AFightWhosePlaceWasLostMeanwhileOnlyTakesTheOverlayAway) {
  OpenMap();
  Scan();
  // As the health drink's answer does, after a scan has dropped the chosen place.
  LoadingScreenManager::instance().ShowLoadingScreen("");
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = -1;
  // With the chosen index at -1 there is no monster to fight. The call must stay on the scanner
  // and still remove the overlay, which would otherwise cover the map.
  CameraScreenActions::InitGPSFight();
  Play("wait 1\nexpect screen scanner");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
}

TEST_F(CameraScreen, AConversationOnTheMapTakesItsMarkerAway) {
  const auto place = Plant(kMonster, 0, 30);
  place->interactionType = InteractionType::Dialog;
  place->conversationIdBeforeFight = 1;
  OpenBubble(*place);
  Play("tap Interact\nwait 1");
  HearOut();
  Play("wait 1");
  EXPECT_EQ(IndexOfSamePlace(places(), *place), -1);
  // Markers are named by the index of their place, so a marker left behind would put names and
  // places out of step.
  EXPECT_EQ(scanner().allVisiblePlacesVisual.size(), places().size());
}

}  // namespace
}  // namespace fk
