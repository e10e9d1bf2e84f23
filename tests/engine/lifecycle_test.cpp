/*
 * Pins down when and in what order the engine calls its components, from creation to quit. A probe
 * component notes its callbacks as text in the fixture, and a test compares that list after
 * driving frames by hand with Step. Hooks let a test act from inside a callback, for instance to
 * destroy the object being called. Two tests at the end need no engine and cover events and
 * actions that change while they run.
 */
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/main_thread.h"
#include "engine/resources.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Lifecycle : public EngineTest {
 public:
  // The engine stops here, while calls and hooks still exist. Left to the base destructor, the
  // last callbacks would write to members that are already gone.
  ~Lifecycle() override { StopEngine(); }

  // Leaves the list empty, so that the next expectation sees only newer calls.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  // Entries read "object what", such as "a create", and stand in the order in which the calls
  // came.
  std::vector<std::string> calls;
  // Runs after the call of that name has been noted.
  std::map<std::string, std::function<void()>> hooks;
};

class Probe : public Component {
 public:
  explicit Probe(Lifecycle* test) : test_(*test) {}

  void OnCreate() override { Note("create"); }
  void OnShow() override { Note("show"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnHide() override { Note("hide"); }
  void OnRemove() override { Note("remove"); }
  void OnQuit() override { Note("quit"); }
  void OnSceneLoad(const std::string& name) override { Note("loaded " + name); }
  void OnMessage(const std::string& method, const std::string& text) override { Note(method + " " + text); }

 private:
  // The note is taken before the hook runs, so a call is on record even if its hook throws or
  // destroys the object.
  void Note(const std::string& what) {
    const std::string call = object().name + " " + what;
    test_.calls.push_back(call);
    if (test_.hooks.contains(call)) test_.hooks[call]();
  }

  Lifecycle& test_;
};

TEST_F(Lifecycle, ATemplateIsBuiltWholeAndThenCalledInOrder) {
  SceneObject& a = Instantiate({"a", [&](SceneObject& root) {
                                  root.Add<Probe>(this);
                                  root.AddChild("b").Add<Probe>(this);
                                  // No callback runs while the template is still building, so a
                                  // component can count on the whole tree in its OnCreate.
                                  EXPECT_THAT(calls, IsEmpty());
                                }});
  EXPECT_THAT(TakeCalls(), ElementsAre("a create", "a show", "b create", "b show"));
  Step();
  // The phases go across all objects in turn: both first frames, then both frames, then both late
  // frames.
  EXPECT_THAT(TakeCalls(), ElementsAre("a first", "b first", "a frame", "b frame", "a late", "b late"));

  const Ref<SceneObject> b = a.FindChild("b");
  a.Destroy();
  // Destroy only marks the tree. It lives through one more frame and is hidden and removed at the
  // end of that step, children included.
  EXPECT_TRUE(b);
  Step();
  EXPECT_THAT(TakeCalls(),
              ElementsAre("a frame", "b frame", "a late", "b late", "a hide", "b hide", "a remove", "b remove"));
  EXPECT_FALSE(b);
  // Using a reference to a removed object throws instead of touching freed memory.
  EXPECT_THROW(b->SetActive(true), std::logic_error);
}

TEST_F(Lifecycle, AnInactiveObjectIsCreatedWhenFirstShownAndNeverRemovedOtherwise) {
  for (const char* name : {"a", "never"}) {
    SceneObject& object = NewObject(name);
    object.SetActive(false);
    object.Add<Probe>(this);
  }
  SceneObject& a = *RootObjects()[0];
  // The second object is destroyed before it was ever active, so it must leave no call at all, not
  // even a remove.
  RootObjects()[1]->Destroy();
  Step();
  // The second showing brings only another show, as creation happens once.
  for (const bool active : {true, false, true}) a.SetActive(active);
  EXPECT_THAT(calls, ElementsAre("a create", "a show", "a hide", "a show"));
}

TEST_F(Lifecycle, AnObjectThatHidesItselfInOnCreateIsNeverShown) {
  SceneObject& a = NewObject("a");
  // Set before the probe is added, because adding it to an active object calls OnCreate at once.
  hooks["a create"] = [&] { a.SetActive(false); };
  a.Add<Probe>(this);
  Step();
  EXPECT_THAT(calls, ElementsAre("a create"));
}

TEST_F(Lifecycle, AnObjectMayDestroyItselfInAnyCallback) {
  for (const std::string call : {"create", "show", "first", "frame", "late", "hide", "remove"}) {
    const Ref<SceneObject> a = NewObject("a");
    // Replaces the whole map, so the hook of the previous round is gone. The reference is copied
    // into the hook and may outlive the object.
    hooks = {{"a " + call, [a] { a->Destroy(); }}};
    a->Add<Probe>(this);
    Step();
    // These two callbacks come only once the object is being destroyed, so the test has to begin
    // it. The hook then calls Destroy a second time, and there must still be just one remove.
    if (call == "hide" || call == "remove") a->Destroy();
    Step();
    EXPECT_FALSE(a) << call;
    EXPECT_EQ(std::ranges::count(TakeCalls(), "a remove"), 1) << call;
  }
}

TEST_F(Lifecycle, AnExceptionEndsOnlyItsOwnCall) {
  hooks["a frame"] = [] { throw std::runtime_error("boom"); };
  NewObject("a").Add<Probe>(this);
  NewObject("b").Add<Probe>(this);
  Step();
  EXPECT_TRUE(Logged("/a: boom"));
  // The exception costs neither the other object its frame nor this object its later callbacks.
  EXPECT_THAT(calls, testing::IsSupersetOf({"b frame", "a late"}));
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
  const Ref<SceneObject> a = NewObject("a");
  a->Destroy(0.5f);
  // With game time standing still, a whole second of real time uses up none of the delay of 0.5.
  Time::SetScale(0);
  StepSeconds(1);
  EXPECT_TRUE(a);
  Time::SetScale(1);
  StepSeconds(0.6);
  EXPECT_FALSE(a);
}

TEST_F(Lifecycle, ALoadRemovesTheOldSceneFirstAndTheLastRequestWins) {
  for (const std::string name : {"one", "two"}) {
    // The name is captured by copy, since the scene is built long after the loop variable has
    // gone.
    Scenes::Register(name, [=, this](SceneObject& scene) { scene.AddChild(name).Add<Probe>(this); });
  }
  NewObject("old").Add<Probe>(this);
  NewObject("kept").Add<Probe>(this).object().KeepAcrossScenes();
  const SceneLoad first = Scenes::LoadAsync("one");
  Scenes::Load("two");
  EXPECT_TRUE(Scenes::isLoading());
  calls.clear();

  Step();
  // Cuts off the frame callbacks that the same step adds after the load.
  calls.resize(6);
  EXPECT_THAT(calls,
              ElementsAre("old hide", "old remove", "two create", "two show", "kept loaded two", "two loaded two"));
  // The overtaken request counts as done too, so nobody waits for it forever.
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(Scenes::isLoading());
  EXPECT_EQ(Scenes::activeName(), "two");
  EXPECT_TRUE(FindObject("/kept"));
}

TEST_F(Lifecycle, EveryoneHearsOfTheQuitBeforeAnyoneIsRemoved) {
  NewObject("a").Add<Probe>(this);
  NewObject("b").Add<Probe>(this).object().KeepAcrossScenes();
  calls.clear();
  StopEngine();
  // The object kept across scenes hears of the quit first but is removed last, after the scene's
  // own object.
  EXPECT_THAT(calls, ElementsAre("b quit", "a quit", "a hide", "a remove", "b hide", "b remove"));
}

TEST_F(Lifecycle, AMessageFromAnotherThreadArrivesInTheNextFrame) {
  NewObject("a").Add<Probe>(this);
  calls.clear();
  // Joining first makes sure the message has been posted, so the empty list shows that it waits
  // for the frame.
  std::thread([] { PostMessage("a", "Answer", "yes"); }).join();
  EXPECT_THAT(calls, IsEmpty());
  Step();
  EXPECT_EQ(calls.front(), "a Answer yes");
}

TEST_F(Lifecycle, AMissingTemplateIsLoggedWithItsPath) {
  Resources::RegisterTemplate("Things/Box", [](SceneObject&) {});
  // The object takes the last part of the template's path as its name.
  EXPECT_EQ(Instantiate(Resources::LoadTemplate("Things/Box")).name, "Box");
  EXPECT_FALSE(Resources::LoadTemplate("Things/Bag"));
  EXPECT_TRUE(Logged("Things/Bag"));
}

struct Listener : Object {
  int heard = 0;
  void Hear(int amount) { heard += amount; }
  void Count() { ++heard; }
};

TEST(Events, RemoveByIdentityAndSkipTheDead) {
  Event<int> event;
  Listener a, b;
  auto gone = std::make_unique<Listener>();
  event.Add(&a, &Listener::Hear);
  event.Add(&b, &Listener::Hear);
  // The same listener and method are already registered, so this adds nothing: b hears 10, not 20.
  event.AddOnce(&b, &Listener::Hear);
  event.Add(&a, &Listener::Count);
  // Registered ahead of the handler of the object it deletes, so that object dies in the middle of
  // the raise and must be skipped.
  event.Add(&a, [&] { gone.reset(); });
  event.Add(gone.get(), &Listener::Hear);
  event.Remove(&a, &Listener::Hear);
  event.Raise(10);
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 10);
}

TEST(Events, AHandlerMayChangeTheEventOrReplaceItself) {
  Event<> event;
  std::string order;
  // The first raise finishes with the handlers it started with, so "old" still runs after Clear.
  // The added handler runs from the second raise on.
  event.Add([&] {
    event.Clear();
    event.Add([&] { order += "new "; });
  });
  event.Add([&] { order += "old "; });
  event.Raise();
  event.Raise();

  // The action empties itself and then reads its own capture, so the closure must outlive the
  // assignment. The string is long enough to live on the heap, where a use after destruction is
  // easier to notice. The second call finds the action empty and does nothing.
  Action action = [&, word = std::string(40, 'x')] {
    action = nullptr;
    order += word.front();
  };
  action();
  action();
  EXPECT_EQ(order, "old new x");
}

}  // namespace
}  // namespace fk
