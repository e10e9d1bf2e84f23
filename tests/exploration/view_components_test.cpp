/*
 * Checks two view components by calling them directly: the matrix built from a scissor rectangle,
 * and the limiter that corrects positions late in the frame.
 */
#include "exploration/view_components.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using ViewComponents = EngineTest;

TEST_F(ViewComponents, AViewportMagnifiesItsRectangleToTheWholePicture) {
  const Mat4 upperRightQuarter = SetCameraViewport::SetScissorRect({0.5f, 0.5f, 0.5f, 0.5f}, Mat4(1));
  // The rectangle starts at the picture's centre, so clip point (0, 0) lands on the corner (-1,
  // -1), while (1, 1) stays put.
  EXPECT_EQ(upperRightQuarter * Vec4(0, 0, 0, 1), Vec4(-1, -1, 0, 1));
  EXPECT_EQ(upperRightQuarter * Vec4(1, 1, 0, 1), Vec4(1, 1, 0, 1));
}

TEST_F(ViewComponents, TheLimiterDampsItsObjectOrDisplacesAnotherOnlyWithinTheFrame) {
  SceneObject& moved = NewObject("Moved");
  auto& limiter = moved.Add<AnimatedPositionLimiter>();
  limiter.movementDirection = AnimatedPositionLimiter::Axis::NegativeX;
  moved.SetLocalX(-2.5f);
  limiter.OnLateFrame();
  EXPECT_FLOAT_EQ(moved.localPosition().x, -1.5f);

  SceneObject& other = NewObject("Other");
  limiter.anotherObjectToMoveInstead = other;
  StepSeconds(0.5f);
  // Stepping alone leaves the other object at 0.
  EXPECT_FLOAT_EQ(other.localPosition().x, 0);
  limiter.OnLateFrame();
  EXPECT_FLOAT_EQ(other.localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(moved.localPosition().x, -1.5f);
}

}  // namespace
}  // namespace fk
