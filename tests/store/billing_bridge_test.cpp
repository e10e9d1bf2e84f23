/*
 * Feeds billing answers into the bridge by hand through its callback proxy and checks when, and
 * whether, its events reach their handlers. The same pair of answers goes in twice, before and
 * after the handlers are added, with frames stepped after each, since the handlers run only during
 * a step.
 */
#include <gmock/gmock.h>

#include "core/manager_component.h"
#include "store/billing/billing_bridge.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Bridge = qrvPlugin::Native::Android_GoolePlayIAPs;
using BillingBridge = EngineTest;

TEST_F(BillingBridge, AnAnswerIsRaisedAtTheNextDrainOnlyIfSomeoneListenedWhenItArrived) {
  ManagerComponent::instance();
  const Bridge::GooglePlayIAPsCallbacks proxy;
  std::vector<std::string> setUps, purchases;
  const Object owner;
  const auto answer = [&proxy](const char* id) {
    proxy.Call("onIabSetupFinished", std::string(id), 0, std::string("ok"));
    proxy.Call("onLaunchPurchaseFlowFinished", std::string(id), 0, std::string("ok"), std::string("{}"));
  };

  // Nobody listens as it arrives; a handler that comes before the next frame is too late.
  answer("early");
  Bridge::instance().startSetupFinishedEvent.Add(
      &owner, [&setUps](int, const std::string&, const std::string& id) { setUps.push_back(id); });
  Bridge::instance().launchPurchaseFlowFinishedEvent.Add(
      &owner, [&purchases](int, const std::string&, const Bridge::Purchase&, const std::string& id) {
        purchases.push_back(id);
      });
  // The lists are still empty after whole frames, so the early answers were dropped and not just
  // delayed.
  Step(2);
  EXPECT_THAT(setUps, testing::IsEmpty());
  EXPECT_THAT(purchases, testing::IsEmpty());

  answer("late");
  EXPECT_THAT(setUps, testing::IsEmpty()) << "never on the thread that answered";
  Step();
  // The match is exact, so an "early" that turned up now would fail too.
  EXPECT_THAT(setUps, testing::ElementsAre("late"));
  EXPECT_THAT(purchases, testing::ElementsAre("late"));
}

}  // namespace
}  // namespace fk
