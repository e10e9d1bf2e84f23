/*
 * Checks the geometry of scene objects and what frames do with moving bodies and queued input.
 * Rotations are tested as plain functions; the other tests build objects in the engine fixture,
 * where poses combine through parents and a body moves when frames are stepped. The input tests
 * push raw events, step, and compare what the game and the system each get to see.
 */
#include "engine/collider.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-3f; }

TEST(Rotations, AreLeftHandedAndReadBack) {
  EXPECT_THAT(Euler(0, 90, 0) * kForward, IsNear(kRight));
  EXPECT_THAT(Euler(90, 0, 0) * kForward, IsNear(-kUp));
  // Roll is applied before yaw: right turns to up, which yaw leaves alone. The other way round the
  // result would lie along the Z axis.
  EXPECT_THAT(Euler(0, 90, 90) * kRight, IsNear(kUp));
  // Angles read back lie from 0 to 360, so -20 returns as 340.
  EXPECT_THAT(EulerAngles(Euler(-20, 200, 35)), IsNear(Vec3(340, 200, 35)));
  EXPECT_THAT(EulerAngles(LookRotation({1, -1, 0})), IsNear(Vec3(45, 90, 0)));
  // Opposite directions have a zero cross product, so an axis for the half turn has to be chosen
  // separately.
  EXPECT_THAT(FromToRotation(kUp, -kUp) * kUp, IsNear(-kUp));
  EXPECT_EQ(DeltaAngle(350, 10), 20);
}

using Space = EngineTest;

TEST_F(Space, ANewParentKeepsTheWorldPose) {
  SceneObject& parent = NewObject("parent");
  parent.SetLocalPosition({1, 2, 3});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 3, 4});
  SceneObject& child = NewObject("child");
  child.SetLocalPosition({5, 5, 5});
  child.SetParent(&parent);
  EXPECT_THAT(child.TransformPoint({1, 1, 1}), IsNear(Vec3(6, 6, 6)));
  child.SetParent(nullptr);
  EXPECT_THAT(child.localScale(), IsNear(Vec3(1)));
  EXPECT_EQ(child.parent(), nullptr);
}

TEST_F(Space, ZeroAndNegativeScalesKeepRotationsAndRaysWorking) {
  SceneObject& parent = NewObject("parent");
  SceneObject& child = parent.AddChild("child");
  const BoxCollider& box = child.Add<BoxCollider>(Vec3(2, 2, 1), Vec3(1, 0, 0));
  const auto hitsAt = [&](float x) { return box.Raycast({{x, 0, -10}, kForward}).has_value(); };

  // The box spans x 0 to 2, so mirrored and doubled it covers -4 to 0. It is also flat in z, and a
  // ray along z must still hit it.
  parent.SetLocalScale({-2, 1, 0});
  EXPECT_TRUE(hitsAt(-3.9f));
  EXPECT_FALSE(hitsAt(0.1f));

  parent.SetLocalScale(0);
  parent.SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(hitsAt(0));
  // The direction has to come from the rotations, as a matrix with zero scale no longer holds one.
  EXPECT_THAT(child.forward(), IsNear(kRight));
  EXPECT_THAT(child.InverseTransformPoint({1, 1, 1}), IsNear(Vec3()));
}

TEST_F(Space, AFastBodyReportsEachEnabledColliderOnItsWayOnce) {
  for (const auto& [name, z] : {std::pair("far", 9.f), {"near", 3.f}, {"off", 5.f}, {"other layer", 6.f}}) {
    NewObject(name).Add<BoxCollider>().object().SetLocalZ(z);
  }
  FindObject("off")->Get<BoxCollider>()->SetEnabled(false);
  FindObject("other layer")->layer = LayerNamed("Interface");
  Body& body = NewObject("bullet").Add<BoxCollider>().object().Add<Body>();
  // This is 9 units a frame, enough to jump over "near" unless the whole path is swept.
  body.velocity = {0, 0, 540};
  body.collidesWith = MaskOf("Default");
  std::vector<std::string> hit;
  body.onContact.Add([&](BoxCollider& other) { hit.push_back(other.object().name); });
  Step(3);
  // Contacts come in order of distance, although "far" was created first.
  EXPECT_THAT(hit, testing::ElementsAre("near", "far"));
}

using Inputs = EngineTest;

TEST_F(Inputs, NoClickIsLostWithinAFrame) {
  for (const bool down : {true, false, true, false}) Input::Push(Input::MouseButton{down});
  // Each frame takes one press and release from the queue, so two clicks pushed together fill two
  // frames.
  for (const bool clicked : {true, true, false}) {
    Step();
    EXPECT_EQ(Input::Game().mouseWentDown && Input::Game().mouseWentUp, clicked);
  }
}

TEST_F(Inputs, ACaptureKeepsWholePressesFromTheGame) {
  Press({1, 1});
  std::optional<Input::Capture> capture(std::in_place);
  Release();
  // This press began before the capture, so its release still belongs to the game.
  EXPECT_TRUE(Input::Game().mouseWentUp);

  Input::Push(Input::KeyChange{Key::Escape, true});
  Step();
  // The capture ends while Escape is down; the game never saw that press and must not see its
  // release.
  capture.reset();
  Input::Push(Input::KeyChange{Key::Escape, false});
  Step();
  EXPECT_TRUE(Input::System().Released(Key::Escape));
  EXPECT_FALSE(Input::Game().Released(Key::Escape));
}

}  // namespace
}  // namespace fk
