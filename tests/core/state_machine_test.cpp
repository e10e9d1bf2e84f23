/*
 * Tests the generic state machine with three states that write their enter, update and exit calls
 * into a lamp's log. Transitions are built step by step from source states, a target and a
 * condition, and Update tries them in the order in which they were added. The last test runs the
 * example entity, where counted updates decide when states change.
 */
#include "core/state_machine.h"

#include "core/state_machine_example.h"
#include "tests/support/engine_test.h"

namespace fk::StateMachine {
namespace {

using testing::ElementsAre;

struct Lamp : Object {
  // A member function rather than a lambda, so that two delegates bound to the same lamp and
  // method compare equal.
  bool Always() const { return true; }

  std::vector<std::string> log;
};

class Machine : public EngineTest {
 protected:
  using Change = Transition<Lamp>;

  static StatePtr<Lamp> Logging(const std::string& name) {
    const auto note = [&name](const char* verb) {
      // The whole line is built while Logging runs, so the stored handlers keep no reference to
      // name.
      return [line = verb + name](Lamp& lamp) { lamp.log.push_back(line); };
    };
    return State<Lamp>::Build(note("enter "), note("update "), note("exit "), nullptr, name);
  }
  std::vector<std::string> TakeLog() { return std::exchange(lamp.log, {}); }

  Lamp lamp;
  const StatePtr<Lamp> a = Logging("a"), b = Logging("b"), c = Logging("c");
  const Delegate<bool()> always{&lamp, &Lamp::Always};
  // Built from the lamp and state a, so it must be declared after both: members are initialised in
  // the order of declaration.
  StateMachine<Lamp> machine{lamp, a};
};

TEST_F(Machine, TakesOnlyTheFirstTransitionThatApplies) {
  // Fails the test as soon as it is evaluated, so it proves that a transition was not even asked.
  const auto neverAsked = [] {
    ADD_FAILURE();
    return true;
  };
  // In state a, the first entry is excluded and the second does not match. The third matches
  // because its From lists add up to c and a, and it keeps the fourth from being tried.
  machine.AddTransitions({Change::FromAny().Except({a}).To(c).When(neverAsked),
                          Change::From({c}).To(a).When(neverAsked), Change::From({c}).From({a}).To(b).When(always),
                          Change::From({a}).To(c).When(neverAsked)});
  // NextState is already set while the old state is being left, and it is empty again once the
  // change is done.
  a->OnExit = [&](Lamp&) { lamp.log.push_back("leaving for " + machine.NextState()->Name); };

  machine.Update();

  EXPECT_THAT(TakeLog(), ElementsAre("enter a", "leaving for b", "enter b", "update b"));
  EXPECT_EQ(machine.PrevState(), a);
  EXPECT_EQ(machine.NextState(), nullptr);
}

TEST_F(Machine, GoesBackOnlyOnceThereIsAPreviousState) {
  machine.AddTransitions({Change::FromAny().ToPrev().When(always), Change::From({a}).To(c).When(always)});
  machine.Update();
  // Without a previous state the first transition leads nowhere, yet it still keeps the one to c
  // from being taken.
  EXPECT_EQ(machine.State(), a);

  machine.SetState(b);
  machine.Update();
  EXPECT_EQ(machine.State(), a);
  EXPECT_EQ(machine.PrevState(), b);
}

TEST_F(Machine, EntersOnlyTheLastStateOnceASceneHasLoaded) {
  Scenes::Register("Empty", [](SceneObject&) {});
  Scenes::Load("Empty");
  TakeLog();
  machine.SetState(b);
  machine.SetState(c);
  machine.Update();
  // While a scene is loading, states are left but not entered, so b is left without ever having
  // been entered. Only the last state set is entered later.
  EXPECT_THAT(TakeLog(), ElementsAre("exit a", "exit b"));

  Step();
  machine.Update();
  EXPECT_THAT(TakeLog(), ElementsAre("enter c", "update c"));
}

TEST_F(Machine, RemovesATransitionByAnEqualOne) {
  const Change listed = Change::From({a, b}).To(c).When(always);
  // The order of the source states does not count, and a delegate made anew from the same object
  // and method is equal. Another lambda that also returns true is not.
  const Change twin = Change::From({b, a}).To(c).When({&lamp, &Lamp::Always});
  EXPECT_EQ(listed.GetHashCode(), twin.GetHashCode());
  EXPECT_FALSE(listed.Equals(Change::From({a}).To(c).When(always)));
  EXPECT_FALSE(listed.Equals(Change::From({a, b}).To(c).When([] { return true; })));

  machine.AddTransition(listed).RemoveTransition(twin);
  machine.Update();
  EXPECT_EQ(machine.State(), a);
}

TEST_F(Machine, RejectsAnIncompleteTransition) {
  EXPECT_THROW(Change::From({}), std::invalid_argument);
  EXPECT_THROW(Change::From({a}).From({}), std::invalid_argument);
  EXPECT_THROW(Change::FromAny().Except({}), std::invalid_argument);
  EXPECT_THROW(Change::From({a}).To(nullptr), std::invalid_argument);
  // Bad parts are refused while the transition is being built, before any machine gets to see it.
  EXPECT_THROW(Change::From({a}).To(b).When(nullptr), std::invalid_argument);
}

TEST_F(Machine, TheExampleEntityWalksTalksAndIdles) {
  using namespace Example;
  Entity entity, other;
  entity.Initialize();
  const auto stateAfter = [&entity](int updates) {
    while (updates-- > 0) entity.Update();
    return entity.GetStateMachine().State();
  };

  entity.SetTarget(&other);
  EXPECT_EQ(stateAfter(1), EntityStates::Walk());
  entity.SetTarget(nullptr);
  EXPECT_EQ(stateAfter(1), EntityStates::Idle());

  entity.SetTarget(&other);
  // Walking lasts through eight updates and turns to talking on the ninth. After the target is
  // lost, talking lasts nine more and ends on the tenth.
  EXPECT_EQ(stateAfter(8), EntityStates::Walk());
  EXPECT_EQ(stateAfter(1), EntityStates::Talk());
  entity.SetTarget(nullptr);
  EXPECT_EQ(stateAfter(9), EntityStates::Talk());
  EXPECT_EQ(stateAfter(1), EntityStates::Idle());
}

}  // namespace
}  // namespace fk::StateMachine
