#include "tests/support/engine_test.h"

#include <cmath>

#include "app/settings_table.h"
#include "engine/clock.h"
#include "engine/main_thread.h"
#include "engine/random.h"
#include "engine/singleton.h"

namespace fk {

EngineTest::EngineTest() { StartEngine(); }

EngineTest::~EngineTest() {
  StopEngine();
  for (const std::string& error : log_.TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

void EngineTest::StartEngine() {
  static const Settings shipped = ShippedSettings();
  engine_.emplace(folder_.path());
  Singleton<Settings>() = shipped;
  Singleton<Clock>().StepFrom(DateTime::Of(2025, 5, 14, 10));
  Singleton<Clock>().SetLocalOffset(2 * kTicksPerHour);
  Random::Seed(1);
}

void EngineTest::RestartEngine() {
  const DateTime now = Singleton<Clock>().TrueUtc();
  StopEngine();
  StartEngine();
  Singleton<Clock>().StepFrom(now);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    PendingWork::AwaitAll(stuckWork);
    Engine::Step(kFrameSeconds);
  }
}

void EngineTest::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

bool EngineTest::StepUntil(const std::function<bool()>& condition, double atMostSeconds) {
  for (double waited = 0; !condition(); waited += kFrameSeconds) {
    if (waited >= atMostSeconds) return false;
    Step();
  }
  return true;
}

void EngineTest::Press(Vec2 pixel) {
  Input::Push(Input::MouseMove{pixel});
  Input::Push(Input::MouseButton{true});
  Step();
}

void EngineTest::MoveTo(Vec2 pixel) {
  Input::Push(Input::MouseMove{pixel});
  Step();
}

void EngineTest::Release() {
  Input::Push(Input::MouseButton{false});
  Step();
}

void EngineTest::Tap(Vec2 pixel) {
  Press(pixel);
  Release();
}

void EngineTest::TapKey(Key key) {
  for (const bool down : {true, false}) {
    Input::Push(Input::KeyChange{key, down});
    Step();
  }
}

}  // namespace fk
