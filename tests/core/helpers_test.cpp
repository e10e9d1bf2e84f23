/*
 * Tries the small core helpers one by one: typed parameter lookup, object paths, JSON collections,
 * reflection, wrapped routines, callback waiting and launch parameters. Routines are started on
 * the ManagerComponent instance and then moved on with Step, so the number of frames stepped is
 * part of what a test claims.
 */
#include "core/helpers.h"

#include "core/launch_param_checker.h"
#include "core/manager_component.h"
#include "core/parameters.h"
#include "core/reflection_helper.h"
#include "core/wait_for_callback.h"
#include "platform/analytics.h"
#include "platform/bridge/java_object.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using CoreHelpers = EngineTest;

// Fails only when it is resumed in a later frame, so the exception arises outside the StartRoutine
// call.
Routine FailAfterAFrame() {
  co_await NextFrame();
  throw std::runtime_error("broken");
}

// Writes the result only after the wait has ended, so a routine stopped earlier leaves *result as
// it was. The pointer must stay valid for as long as the routine can still be resumed.
Routine AwaitNumber(Delegate<void(Delegate<void(int)>)> operation, int* result) {
  const WaitForCallback<int> number(operation);
  co_await number;
  *result = number.Result();
}

struct Dice {
  static int Sides() { return 6; }
  BOOST_DESCRIBE_CLASS(Dice, (), (Sides), (), ())
};

TEST_F(CoreHelpers, AMissingParameterIsTheDefaultButAWrongTypeIsAnError) {
  using qrvPlugin::Helpers::GetParameter;
  const Parameters parameters{{"title", "Hello"}, {"stamp", Ticks{7}}};
  EXPECT_EQ(GetParameter<std::string>(parameters, "title"), "Hello");
  EXPECT_EQ(GetParameter<std::optional<Ticks>>(parameters, "stamp"), 7);
  // Names are compared with their case, so "Stamp" does not find "stamp", and an optional type
  // turns the missing entry into nullopt.
  EXPECT_EQ(GetParameter<std::optional<Ticks>>(parameters, "Stamp"), std::nullopt);
  EXPECT_THROW(GetParameter<bool>(parameters, "title"), std::invalid_argument);
}

TEST_F(CoreHelpers, FindPathsCollectionsAndMethods) {
  using namespace qrvPlugin::JsonCollectionsExt;
  using namespace ReflectionHelper;
  EXPECT_EQ(qrvHelpers::GetPath(&NewObject("A").AddChild("B")), "/A/B");
  EXPECT_TRUE(HashtableFromJson("{}") && ArrayListFromJson("[1]"));
  EXPECT_FALSE(HashtableFromJson("[1]") || ArrayListFromJson("{}") || HashtableFromJson(""));
  EXPECT_EQ((GetMethod<Dice, int()>("Sides", kStatic | kPublic)()), 6);
  // The binding flags take part in the search: Sides is static, so asking for an instance method
  // gives an empty delegate instead of an exception.
  EXPECT_FALSE((GetMethod<Dice, int()>("Sides", kInstance | kPublic)));
}

TEST_F(CoreHelpers, AWrappedRoutineReportsHowItEnded) {
  std::vector<bool> failures;
  const auto done = [&failures](const std::exception_ptr& error) { failures.push_back(error != nullptr); };
  ManagerComponent::instance().StartRoutine(RoutineUtils::RunThrowingIterator(FailAfterAFrame(), done));
  // An empty routine ends without an error. It is started second but reports first, because the
  // other one spends a frame before it throws; hence false comes before true.
  ManagerComponent::instance().StartRoutine(RoutineUtils::RunThrowingIterator(Routine(), done));
  Step(2);
  EXPECT_THAT(failures, testing::ElementsAre(false, true));
}

TEST_F(CoreHelpers, ACallbackMayComeAtOnceOrAfterItsRoutineWasStopped) {
  int result = 0;
  ManagerComponent::instance().StartRoutine(AwaitNumber([](auto done) { done(5); }, &result));
  // Even a callback that fires inside the operation does not resume the routine within
  // StartRoutine; the number arrives with the next frame.
  EXPECT_EQ(result, 0);
  Step();
  EXPECT_EQ(result, 5);

  Delegate<void(int)> late;
  ManagerComponent::instance().StartRoutine(AwaitNumber([&late](auto done) { late = done; }, &result)).Stop();
  Step(2);
  // The routine is already gone, but its callback can still be called. The 9 must go nowhere, so
  // result keeps the 5 from above.
  late(9);
  Step();
  EXPECT_EQ(result, 5);
}

TEST_F(CoreHelpers, ANotificationThatOpenedTheGameIsReportedOnce) {
  Analytics::CreateSettings();
  Analytics::Initialize("game", "secret");
  for (const std::string text : {R"({"launchedFrom":"Idle"})", "{}", "{broken"}) {
    CurrentActivity().SetStatic("launchParams", text);
    LaunchParamChecker::CheckForLaunchParams();
    // The second check of the same text must add nothing: three texts checked twice leave one
    // event, from the only text that names a source.
    LaunchParamChecker::CheckForLaunchParams();
  }
  EXPECT_THAT(Analytics::ReadEvents(), testing::ElementsAre("design Clicks:Notification:Idle"));
  EXPECT_TRUE(Logged("Bad launch params: {broken"));
}

}  // namespace
}  // namespace fk
