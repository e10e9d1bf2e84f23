/*
 * Checks the animator on a small tree, Root/Body/Arm, by reading the arm's position after time has
 * passed. The fixture installs three states: idle loops and is the default, wave leads back to
 * idle, and fall holds its end. Time advances either through engine steps, which obey the clock
 * and the enabled flag, or directly through Update.
 */
#include "engine/animation/animator.h"

#include "engine/clock.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

constexpr float kClose = 1e-3f;

// Key times are fractions of the clip's length: in the two-second idle, the key at 1 is reached
// after two seconds.
Keyframes Slide(float from, float to) { return {{0, {from, 0, 0}}, {1, {to, 0, 0}, Ease::Linear}}; }

class Animators : public EngineTest {
 protected:
  Animators() {
    animator.SetController(AnimatorController()
                               .Add(AnimationClip("idle", 2).Looping().Position("Arm", Slide(0, 2)))
                               .Add(AnimationClip("wave", 1).Position("Arm", Slide(10, 10)), "idle")
                               .Add(AnimationClip("fall", 1).Position("Arm", Slide(0, -4))));
  }
  float ArmX() const { return arm.localPosition().x; }

  // The order matters: arm and animator are made from root, and all three exist before the
  // constructor's body sets the controller.
  SceneObject& root = NewObject("Root");
  SceneObject& arm = root.AddChild("Body").AddChild("Arm");
  Animator& animator = root.Add<Animator>();
};

TEST_F(Animators, LoopsTheDefaultStateWhileItsTimeKeepsGrowing) {
  StepSeconds(5);
  // Five seconds of a two-second clip are 2.5 passes. The whole passes are kept in the time, while
  // the pose uses the half: 0.5 * 2 = 1.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 0.02f);
  EXPECT_NEAR(ArmX(), 1, 0.04f);
}

TEST_F(Animators, HoldsTheLastPoseOrGoesOnToTheNextState) {
  animator.Play("fall");
  StepSeconds(3);
  EXPECT_FLOAT_EQ(ArmX(), -4);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("fall"));

  animator.Play("wave");
  StepSeconds(1.3);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(Animators, CrossFadesFromThePoseItHas) {
  animator.Update(1);
  animator.CrossFade("wave", 0.1f);  // A tenth of the two seconds of idle.
  animator.Update(0.1f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
  EXPECT_TRUE(animator.GetNextAnimatorStateInfo().IsName("wave"));
  // The fade lasts 0.2 seconds and is half done. It starts from the arm's pose at that moment, 1,
  // giving (1 + 10) / 2 = 5.5; had idle moved on to 1.1 the result would be 5.55.
  EXPECT_NEAR(ArmX(), 5.5f, kClose);

  animator.Update(0.15f);
  EXPECT_FALSE(animator.IsInTransition());
  // Wave has run since the fade began: 0.1 + 0.15 seconds of its one second.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, kClose);
  EXPECT_EQ(animator.GetNextAnimatorStateInfo().length, 0);
}

TEST_F(Animators, PlayLetsTheCurrentStateGoOnButACrossFadeRestartsIt) {
  animator.Update(1);
  animator.Play("idle");
  animator.Play("no such state");
  // None of the three requests moves idle from 1 / 2 = 0.5, not even the one that carries a start
  // time.
  animator.Play(0, 0.9f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, kClose);

  animator.CrossFadeInFixedTime("idle", 0.1f);
  // The fade restarted idle, so 0.2 of 2 seconds gives 0.1.
  animator.Update(0.2f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, kClose);
}

TEST_F(Animators, StandsStillAtSpeedZeroWhenDisabledAndWhenTimeIsStopped) {
  // Halfway through fall the arm is at -2. The three ways to stop are tried one at a time, and the
  // arm must not have moved after any of them.
  animator.Play("fall", 0.5f);
  animator.speed = 0;
  Step(10);
  animator.speed = 1;
  animator.SetEnabled(false);
  Step(10);
  animator.SetEnabled(true);
  Time::SetScale(0);
  Step(10);
  EXPECT_FLOAT_EQ(ArmX(), -2);

  animator.unscaledTime = true;
  Step(10);
  EXPECT_LT(ArmX(), -2.5f);
}

TEST_F(Animators, HidingResetsTheStateButARequestMadeWhileHiddenHolds) {
  animator.Play("fall");
  root.SetActive(false);
  // Hiding returns the animator to its default state at once, without a step.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
  animator.Play("wave");
  root.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(ArmX(), 10);
}

TEST_F(Animators, RelativeClipsMoveFromTheRestPoseAndReturnToIt) {
  arm.SetLocalPosition({3, 0, 0});
  arm.SetLocalScale(2);
  const AnimatorController controller = AnimatorController().AddEmpty("rest").Add(
      AnimationClip("reach", 1).Relative().Position("Arm", Slide(1, 1)).Scale("Arm", {{0, 1.5f}}));
  // The second round starts from a moved arm, which must not be taken for its rest.
  for (int round = 0; round < 2; ++round) {
    animator.SetController(controller);
    animator.Play("reach");
    animator.Update(0);
    // A relative clip adds its position to the rest pose and multiplies the scale: 3 + 1 = 4 and 2
    // * 1.5 = 3. Taking the moved arm for the rest would give 5 in the second round.
    EXPECT_FLOAT_EQ(ArmX(), 4);
    EXPECT_FLOAT_EQ(arm.localScale().y, 3);
  }
  animator.Play("rest");
  animator.Update(0);
  // The empty state has no keys for the arm, yet entering it restores the rest position.
  EXPECT_FLOAT_EQ(ArmX(), 3);
}

TEST_F(Animators, RaisesEventsOncePerPassAndDrivesValues) {
  int ticks = 0;
  float alpha = -1;
  animator.SetController(AnimatorController()
                             .Add(AnimationClip("tick", 1).Looping().At(0.5f, [&](SceneObject&) { ++ticks; }))
                             .Add(AnimationClip("flash", 0.5f)
                                      .Value({{0, 1}, {1, 0}}, [&](SceneObject&, float value) { alpha = value; })
                                      .At(1, [](SceneObject& object) { object.SetActive(false); })));
  StepSeconds(3.2);
  // In 3.2 seconds the event at 0.5 is passed at 0.5, 1.5 and 2.5.
  EXPECT_EQ(ticks, 3);

  animator.Play("flash");
  StepSeconds(0.6);
  // The steps need not land on the clip's end, but the last value and the event at 1 must still be
  // delivered.
  EXPECT_FLOAT_EQ(alpha, 0);
  EXPECT_FALSE(root.activeSelf());
}

TEST_F(Animators, AnOverrideChangesOneCopyOfAController) {
  AnimatorController own = animator.controller();
  own.Override("idle", own.ClipOf("wave"));
  EXPECT_EQ(animator.controller().ClipOf("idle")->name, "idle");
  animator.SetController(own);
  Step();
  // The state keeps its name, idle, while it plays the clip taken from wave.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
  EXPECT_FLOAT_EQ(ArmX(), 10);
}

}  // namespace
}  // namespace fk
