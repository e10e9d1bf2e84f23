/*
 * Drives the AR screen through scripted taps and waits while a fake session supplies camera frames
 * and surfaces. The tests set what the session will answer, enter the screen by way of the global
 * state message, and then check both the scene and what the session was asked. They cover placing
 * the monster, taking photos, and the ways out when AR, the permission or tracking is missing.
 */
#include <map>

#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "exploration/ar_screen_actions.h"
#include "exploration/ar_session.h"
#include "tests/exploration/map_test.h"

namespace fk {
namespace {

class FakeSession : public IARSession {
 public:
  FakeSession() {
    Camera lens;
    frame.projection = lens.projectionMatrix();
  }

  void Run(float, float, bool) override { running = true; }
  void Pause() override { running = false; }
  ARCameraFrame cameraFrame() const override { return frame; }
  std::vector<ARAnchorPoint> HitTest(Vec2 point, ARHitType type) override {
    lastPoint = point;
    // One placing attempt may ask for several surface types, so only this one is counted.
    attempts += type == ARHitType::ExistingPlaneUsingExtent;
    // A type without an entry yields an empty list, which means nothing was hit.
    return hits[type];
  }

  ARCameraFrame frame{{0, 1.5f, 0}, {}, {}, ARTrackingState::Normal};
  std::map<ARHitType, std::vector<ARAnchorPoint>> hits;
  bool running = false;
  int attempts = 0;
  Vec2 lastPoint;
};

class ARScreen : public MapTest {
 public:
  ARScreen() {
    // The session has to be in place before a test enters the screen, because the app reaches it
    // through this shared slot.
    IARSession::available() = session;
    Play("resize 1280 720\nphone permission.camera granted");
  }

  void Enter() {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowARScreen;
    Play("wait 1");
  }
  static ARScreenActions& ar() { return *MenuScreenToSceneObjectLinker::instance()->screenAR->Get<ARScreenActions>(); }
  static SceneObject& holder() { return *ar().ARHolder; }
  static size_t dialogs() { return DialogsManager::instance().activeDialogs().size(); }

  std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
};

TEST_F(ARScreen, GoesStraightBackWithoutASession) {
  IARSession::available() = nullptr;
  EXPECT_FALSE(ARScreenActions::IsSupported());
  Enter();
  Play("wait screen main\nexpect Fight\nexpect not ARCapture");
}

TEST_F(ARScreen, StandsTheMonsterOnTheBestSurfaceBelowTheCamera) {
  // The camera is 1.5 high. The shelf, just 0.25 below it, and the ceiling above it are both
  // passed over, and the floor wins over the feature point at the same height.
  session->hits[ARHitType::ExistingPlaneUsingExtent] = {{{0, 1.25f, 1}, "shelf"}};
  session->hits[ARHitType::EstimatedHorizontalPlane] = {{{0, 3, 2}, "ceiling"}, {{0, 0, 5}, "floor"}};
  session->hits[ARHitType::FeaturePoint] = {{{1, 0, 1}, ""}};
  Enter();
  EXPECT_FALSE(holder().activeSelf());
  Play("tap 320 540\nwait 0.2");
  ASSERT_TRUE(holder().activeSelf());
  EXPECT_FALSE(ar().tapPointer->activeSelf());
  // The session takes fractions of the screen with y counted from the other edge: 320 / 1280 =
  // 0.25 and 1 - 540 / 720 = 0.25.
  EXPECT_LT(glm::distance(session->lastPoint, Vec2(0.25f, 0.25f)), 0.01f);
  EXPECT_EQ(holder().position(), Vec3(0, 0, 5));
  EXPECT_NEAR(holder().forward().z, -1, 1e-4);

  // An update of the anchor stood on changes only the height, so the monster does not slide away;
  // other anchors are ignored.
  session->anchorUpdated.Raise({{9, -0.1f, 9}, "floor"});
  session->anchorUpdated.Raise({{9, 1, 9}, "shelf"});
  EXPECT_EQ(holder().position(), Vec3(0, -0.1f, 5));

  // A tap on the monster is no new placing.
  Play("tap 640 400");
  EXPECT_EQ(session->attempts, 1);
  const Animator& animator = *holder().GetInChildren<Animator>();
  // The transition may still be under way or already over, so either state will do.
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName("self") ||
              animator.GetCurrentAnimatorStateInfo().IsName("self"));

  for (const float scale : {0.2f, 1.0f}) {
    Play("tap ARScale\nwait 0.5");
    EXPECT_EQ(holder().localScale(), Vec3(scale));
  }
  Play("tap Back\nwait screen main");
  EXPECT_FALSE(session->running);
  // The session outlives the screen, so a handler left behind would be called for a screen that is
  // gone.
  EXPECT_TRUE(session->anchorUpdated.empty());
}

TEST_F(ARScreen, GivesUpAfterFiveAttemptsAndThenAsksForATapAgain) {
  Enter();
  Play("tap 640 400\nwait 2");
  // No surfaces are set, so a single tap uses up all five attempts within two seconds.
  EXPECT_EQ(session->attempts, 5);
  EXPECT_TRUE(ar().notPlacedImage->activeSelf());
  EXPECT_FALSE(ar().tapPointer->activeSelf());
  Play("wait 4");
  EXPECT_TRUE(ar().tapPointer->activeSelf());
}

TEST_F(ARScreen, TakesOnePhotoAtATimeAndDropsOneThatAPauseInterrupts) {
  Enter();
  ar().CaptureClick();
  EXPECT_TRUE(ar().fendrakeIcon->activeSelf());
  Play("pause");
  EXPECT_FALSE(session->running);
  Play("resume\nwait 1\nexpect ARCapture");
  EXPECT_TRUE(session->running);
  // A finished photo opens a dialog, so none here means that the interrupted one was dropped.
  EXPECT_EQ(dialogs(), 0u);

  ar().CaptureClick();
  // The second click comes before any frame has run and must not start another photo.
  ar().CaptureClick();
  Play("wait 2.5\nexpect \"Photo saved to the gallery\"");
  EXPECT_EQ(dialogs(), 1u);
  EXPECT_FALSE(ar().fendrakeIcon->activeSelf());
}

TEST_F(ARScreen, OffersTheWayBackWithoutThePermissionOrTracking) {
  session->frame.trackingState = ARTrackingState::NotAvailable;
  Play("phone permission.camera denied");
  Enter();
  // Tracking is missing as well, but the refused permission is the cause to be shown.
  Play("wait 11\nexpect \"No access to the camera\"\ntap DialogCancel\nwait screen main");
  EXPECT_EQ(dialogs(), 0u);

  Play("phone permission.camera granted");
  Enter();
  Play("wait 11\nexpect \"Something went wrong\"\ntap DialogCancel\nwait screen main");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
}

}  // namespace
}  // namespace fk
