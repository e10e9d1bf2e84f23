/*
 * Checks when coroutines and tweens advance, stop and report their end as the test steps frames by
 * hand, at 60 to the second. An actor's routines append to its story, so the text shows both what
 * ran and in which order. The tween tests move or scale one box and count completions through a
 * shared callback. Ending things midway, by handle, component or object, is covered for both.
 */
#include "engine/clock.h"
#include "engine/tween.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

class Actor : public Component {
 public:
  std::string story;
  RoutineHandle handle;

  // Parameters are taken by value because the routine goes on after the starting statement has
  // ended, when references to temporaries would dangle.
  Routine Say(std::string word, Wait wait) {
    co_await wait;
    story += word;
  }
  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine Nest() {
    story += "<";
    // A condition that already holds costs no frame, so "a" is there as soon as the routine
    // starts.
    co_await Say("a", Until([] { return true; }));
    co_await Say("b", NextFrame());
    try {
      co_await Fail();
    } catch (const std::runtime_error&) {
      story += "!";
    }
    // Awaiting a handle resumes one frame after the started routine ends, unlike the direct awaits
    // above, which go on within the same frame.
    co_await StartRoutine(Say("c", NextFrame()));
    story += ">";
  }
  Routine EndMyself(std::function<void(Actor&)> how) {
    // Forty characters are too many for the usual in-place string buffer, so the text lives on the
    // heap and reading it after how shows that the locals outlast the stop, up to the next wait.
    const std::string local(40, 'x');
    co_await NextFrame();
    how(*this);
    story += local.front();
    co_await NextFrame();
    story += "too late";
  }
};

class Routines : public EngineTest {
 public:
  Actor& actor = NewObject("actor").Add<Actor>();
};

TEST_F(Routines, RunAtOnceToTheirFirstWaitAndAwaitOneAnother) {
  const RoutineHandle handle = actor.StartRoutine(actor.Nest());
  for (const char* expected : {"<a", "<ab", "<ab!", "<ab!c"}) {
    EXPECT_EQ(actor.story, expected);
    EXPECT_TRUE(handle.IsRunning());
    Step();
  }
  EXPECT_EQ(actor.story, "<ab!c>");
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(Routines, OnlyGameTimeStopsAtScaleZero) {
  Time::SetScale(0);
  actor.StartRoutine(actor.Say("game ", Seconds(0.5)));
  actor.StartRoutine(actor.Say("real ", RealSeconds(0.5)));
  actor.StartRoutine(actor.Say("end ", EndOfFrame()));
  // Half a second is 30 frames, so after 29 only the end of frame wait is over.
  Step(29);
  EXPECT_EQ(actor.story, "end ");
  Step();
  EXPECT_EQ(actor.story, "end real ");
  Time::SetScale(2);
  // At double speed 15 frames make the half second of game time.
  Step(15);
  EXPECT_EQ(actor.story, "end real game ");
}

TEST_F(Routines, MayEndThemselvesInAnyWay) {
  const std::function<void(Actor&)> ways[] = {
      [](Actor& self) { self.handle.Stop(); },
      [](Actor& self) { self.StopAllRoutines(); },
      [](Actor& self) { self.object().SetActive(false); },
      [](Actor& self) { self.object().Destroy(); },
      [](Actor& self) { self.Remove(); },
  };
  for (const auto& how : ways) {
    const Ref<Actor> self = NewObject("self").Add<Actor>();
    const RoutineHandle handle = self->handle = self->StartRoutine(self->EndMyself(how));
    Step();
    EXPECT_TRUE(handle.IsDone());
    Step(2);
    // Some of the ways destroy the actor, which empties the reference; the others leave a story to
    // check.
    if (self) EXPECT_EQ(self->story, "x");
  }
}

TEST_F(Routines, AnExceptionIsLoggedWithTheObjectAndEndsOnlyThatRoutine) {
  actor.StartRoutine(actor.Fail());
  actor.StartRoutine(
      actor.Say("never", Until([] { return Time::frame() > 0 ? throw std::runtime_error("bang") : false; })));
  actor.StartRoutine(actor.Say("on", NextFrame()));
  Step();
  EXPECT_TRUE(Logged("/actor: boom"));
  EXPECT_TRUE(Logged("/actor: bang"));
  EXPECT_EQ(actor.story, "on");
}

class Tweens : public EngineTest {
 public:
  SceneObject& box = NewObject("box");
  int completed = 0;
  Action count = [this] { ++completed; };
};

TEST_F(Tweens, StartAfterTheirDelayFromWhereTheTargetIsThen) {
  const Tween tween = Tween::Of(box, 1).PositionX(12).Delay(0.5f).WithEase(Ease::QuadIn).OnComplete(count);
  // The box moves during the delay, so the tween must start from 4, not 0. After one second it is
  // halfway, and the quadratic ease gives 4 + 8 * 0.25 = 6.
  box.SetLocalX(4);
  StepSeconds(1);
  EXPECT_NEAR(box.position().x, 6, 1e-3);
  StepSeconds(0.5);
  EXPECT_EQ(box.position().x, 12);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsValid());
}

TEST_F(Tweens, RelativeMovesAddUp) {
  Tween::Of(box, 1).Position({2, 0, 0}, TweenMode::By);
  // Each tween adds only its own change. At 0.5 seconds that is 1 + 1 in x and 3 in y; once this
  // one has gone back, the 2 of the first remains.
  Tween::Of(box, 0.5f).Position({1, 3, 0}, TweenMode::By).PingPong(1);
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(box.position(), Vec3(2, 3, 0)), 0, 1e-3);
  StepSeconds(1);
  EXPECT_NEAR(glm::distance(box.position(), Vec3(2, 0, 0)), 0, 1e-3);
}

TEST_F(Tweens, AKeptChainCanBeCompletedRewoundAndPlayedAgain) {
  const Tween chain = Tween::Chain()
                          .Then(Tween::Of(box, 1).Scale(Vec3(3)))
                          .ThenWait(1)
                          .Then(Tween::Of(box, 1).Scale(Vec3(0)))
                          .KeepWhenComplete()
                          .OnComplete(count);
  StepSeconds(1.5);
  EXPECT_EQ(box.localScale().x, 3);
  chain.Complete();
  EXPECT_EQ(box.localScale().x, 0);
  // Rewinding also pauses, so the scale stays at 1 until Play.
  chain.Rewind();
  StepSeconds(1);
  EXPECT_EQ(box.localScale().x, 1);
  chain.Play();
  StepSeconds(2.5);
  // After 2.5 seconds the last part is half done on its way from 3 to 0.
  EXPECT_NEAR(box.localScale().x, 1.5, 1e-3);
  StepSeconds(1);
  EXPECT_EQ(completed, 2);
}

TEST_F(Tweens, NeverCompleteOnceTheyOrTheirTargetAreDestroyed) {
  Tween::Of(NewObject("other"), 0.1f).Scale(Vec3(2)).OnComplete(count).Destroy();
  Tween::Of(box, 0.1f).Scale(Vec3(2)).OnComplete(count);
  // A chain whose part has lost its target must not count as complete either.
  Tween::Chain().Then(Tween::Of(box, 0.1f).PositionY(1)).OnComplete(count);
  box.Destroy();
  StepSeconds(1);
  EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace fk
