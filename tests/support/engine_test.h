#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log_recorder.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"

namespace fk {

// A running engine with no window, an empty data folder, the shipped settings, a stepped clock on a fixed day at UTC+2
// and a fixed seed. A logged error, and so any exception that leaves a callback, fails the test unless it is expected;
// so does a text that was asked for and is missing from the translation table.
class EngineTest : public testing::Test {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  EngineTest();
  ~EngineTest() override;

  // Frames. Requests and other background work finish between them.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Gives false when the condition still does not hold after that long.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double atMostSeconds = 60);

  // Input, each followed by the frames that deliver it. Pixels count from the bottom left.
  void Press(Vec2 pixel);
  void MoveTo(Vec2 pixel);
  void Release();
  void Tap(Vec2 pixel);
  void TapKey(Key key);

  // Whether a line with that text was logged; if it was an error or a missing text, it no longer fails the test.
  bool Logged(std::string_view text);

  // Quits, and starts a new engine on the same data folder at the same moment.
  void RestartEngine();
  // Quits now, for tests of the shutdown, and for fixtures whose members must outlive the engine.
  void StopEngine() { engine_.reset(); }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }

 protected:
  LogRecorder& log() { return log_; }

  // How much background work cannot finish, such as requests that a server holds.
  std::function<int()> stuckWork;

 private:
  void StartEngine();

  LogRecorder log_;
  std::mutex mutex_;
  std::vector<std::string> missingTexts_;
  LogListener missingTextListener_;
  TemporaryFolder folder_;
  std::optional<Engine> engine_;
};

}  // namespace fk
