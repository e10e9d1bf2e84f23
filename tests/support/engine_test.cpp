/*
 * Runs an engine inside a test, frame by frame, with input pushed by hand. The constructor starts
 * it and the destructor stops it, then turns logged errors and missing texts that the test has not
 * excused through Logged into failures.
 */
#include "tests/support/engine_test.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "tests/support/test_stage.h"

namespace fk {

namespace {

// What TranslationManager logs for a key that its table lacks.
constexpr std::string_view kMissingText = "Translation not found";

}  // namespace

EngineTest::EngineTest()
    : missingTextListener_([this](LogLevel, std::string_view line) {
        if (line.find(kMissingText) == line.npos) return;
        const std::lock_guard lock(mutex_);
        missingTexts_.emplace_back(line);
      }) {
  StartEngine();
}

EngineTest::~EngineTest() {
  // Stopping comes first, so that errors logged during the shutdown are reported too.
  StopEngine();
  for (const std::string& error : log_.TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
  const std::lock_guard lock(mutex_);
  for (const std::string& line : missingTexts_) ADD_FAILURE() << "Missing text: " << line;
}

bool EngineTest::Logged(std::string_view text) {
  {
    const std::lock_guard lock(mutex_);
    std::erase_if(missingTexts_, [&](const std::string& line) { return line.find(text) != line.npos; });
  }
  return log_.Excuse(text);
}

void EngineTest::StartEngine() {
  engine_.emplace(folder_.path());
  SetTheTestStage();
}

// The new engine opens the same folder, so saved files carry over, and its clock is given the time
// read before the stop.
void EngineTest::RestartEngine() {
  const DateTime now = Singleton<Clock>().TrueUtc();
  StopEngine();
  StartEngine();
  Singleton<Clock>().StepFrom(now);
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Pending work is awaited before every frame, so results depend less on thread timing.
    PendingWork::AwaitAll(stuckWork);
    Engine::Step(kFrameSeconds);
  }
}

// Rounds, since a quotient such as 17.999 cut to 17 would lose a frame.
void EngineTest::StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

bool EngineTest::StepUntil(const std::function<bool()>& condition, double atMostSeconds) {
  // The condition is tested before the limit, so one that already holds costs no frame.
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

// Down and up fall in separate frames.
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
