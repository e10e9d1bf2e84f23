/*
 * Defines one bridge class, then calls it rightly and wrongly to show how strictly a call is
 * matched.
 */
#include "platform/bridge/java_bridge.h"

#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Bridge = EngineTest;

TEST_F(Bridge, FindsAMethodOnlyByItsExactNameFormAndArgumentTypes) {
  JavaBridge::instance()
      .Define("test.Counter")
      .Constructor([](JavaActivity, int start) { return start; })
      .Method("add", [](JavaThis self, int more) { return self.state<int>() += more; })
      .Static("wait", [](std::int64_t, std::string text) { return text; });
  const JavaClass type("test.Counter");
  const JavaObject counter = type.New(CurrentActivity(), 5);

  // The constructor's result, 5, is the object's state, and the method changes it in place: 5 + 2
  // = 7.
  EXPECT_EQ(counter.Call<int>("add", 2), 7);
  EXPECT_EQ(counter.CallStatic<std::string>("wait", std::int64_t{1}, "text"), "text");
  // A null object fits the string parameter and arrives as an empty string.
  EXPECT_EQ(type.CallStatic<std::string>("wait", std::int64_t{1}, JavaObject()), "");

  // Integers are not converted to fit: add refuses an int64 and wait an int.
  const std::function<void()> wrongCalls[] = {
      [&] { JavaClass("test.counter"); },
      [&] { type.New(counter, 5); },
      [&] { counter.Call("Add", 2); },
      [&] { counter.Call("add"); },
      [&] { counter.Call("add", std::int64_t{2}); },
      [&] { counter.Call("add", JavaObject()); },
      [&] { counter.Call<bool>("add", 2); },
      [&] { counter.CallStatic("add", 2); },
      [&] { counter.CallStatic("wait", 1, "text"); },
      [&] { counter.Call("wait", std::int64_t{1}, "text"); },
      [&] { JavaObject().Call("add", 2); },
  };
  // The pointer difference prints the index of the call that did not throw.
  for (const auto& call : wrongCalls) EXPECT_THROW(call(), JavaError) << &call - wrongCalls;
}

}  // namespace
}  // namespace fk
