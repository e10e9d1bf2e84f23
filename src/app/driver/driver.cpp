/*
 * Runs one text command at a time: Execute looks its name up in a table, the handler moves the
 * game on through Step, and the result or the exception becomes a JSON answer. Waiting is built in
 * layers, StepUntil on StepSeconds on Step, so game time passes in whole frames. Beside that, a
 * log listener gathers missing texts under a mutex, until they are taken or excused.
 */
#include "app/driver/driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "app/driver/survey.h"
#include "app/game.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "server/backend.h"

namespace fk {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kLongestWait = 60;
// Surveying the screen costs more than a frame does.
constexpr double kPollSeconds = 0.1;
// Something that pulses or floats never comes to rest.
constexpr double kLongestSettling = 1;
// What the translation table logs for a text that it lacks.
constexpr std::string_view kMissingText = "Translation not found";

}  // namespace

// The listener is declared after the mutex and the list that it uses, so it is constructed after
// them and destroyed before them. Keep that order in the class.
Driver::Driver(LogRecorder& log, std::uint64_t seed)
    : log_(log),
      missingTextListener_([this](LogLevel, std::string_view line) {
        if (line.find(kMissingText) == std::string_view::npos) return;
        const std::lock_guard lock(missingTextsMutex_);
        missingTexts_.emplace_back(line);
      }),
      monkeyChance_(seed) {}

std::vector<std::string> Driver::TakeMissingTexts() {
  const std::lock_guard lock(missingTextsMutex_);
  return std::exchange(missingTexts_, {});
}

bool Driver::Excuse(std::string_view text) {
  bool excused = log_.Excuse(text);
  const std::lock_guard lock(missingTextsMutex_);
  // Erases here even when the recorder has already found the text, since a missing text must leave
  // this list too.
  excused |= std::erase_if(missingTexts_, [&](const std::string& line) { return line.find(text) != line.npos; }) > 0;
  return excused;
}

int HeldRequestCount() { return EmbeddedBackend() ? EmbeddedBackend()->faults().HeldCount() : 0; }

// Before the game starts there may be no embedded backend yet; an empty host then stands for one.
bool BackendFollowsTheClock() { return EmbeddedBackend() || Singleton<Settings>().backendHost.empty(); }

Driver::Answer Driver::Execute(std::string_view text) {
  static constexpr std::pair<std::string_view, void (Driver::*)(CommandLine&)> kCommands[] = {
      {"wait", &Driver::Wait},       {"tap", &Driver::Tap},         {"hold", &Driver::Hold},
      {"drag", &Driver::Drag},       {"press", &Driver::Press},     {"move", &Driver::Move},
      {"release", &Driver::Release}, {"wheel", &Driver::Wheel},     {"key", &Driver::Keyboard},
      {"type", &Driver::Type},       {"monkey", &Driver::Monkey},   {"look", &Driver::Look},
      {"expect", &Driver::Expect},   {"store", &Driver::Store},     {"shot", &Driver::Shot},
      {"resize", &Driver::Resize},   {"goto", &Driver::GoTo},       {"walk", &Driver::Walk},
      {"turn", &Driver::Turn},       {"clock", &Driver::MoveClock}, {"pause", &Driver::Pause},
      {"resume", &Driver::Resume},   {"restart", &Driver::Restart}, {"network", &Driver::Network},
      {"phone", &Driver::Phone},     {"backend", &Driver::Backend}, {"home", &Driver::Home},
      {"account", &Driver::Account},
  };

  answer_ = {{"ok", true}};
  wantsRestart_ = false;
  try {
    CommandLine line(text);
    if (line.AtEnd()) return nullptr;
    const std::string name = line.TakeText();
    const auto* command = std::ranges::find_if(kCommands, [&](const auto& known) { return known.first == name; });
    if (command == std::end(kCommands)) throw CommandFailure("there is no command named " + name);
    // The game starts in its first frame.
    if (Time::frame() == 0 && name != "clock" && name != "phone" && name != "backend" && name != "network") Step();
    (this->*command->second)(line);
    line.ExpectEnd();
  } catch (const std::exception& error) {
    // Replaces the whole answer, so nothing that the handler had added before it failed is
    // reported.
    answer_ = {{"ok", false}, {"error", error.what()}};
  }
  if (Application::isQuitting()) answer_["quit"] = true;
  return answer_;
}

void Driver::Step() {
  if (Application::isQuitting()) return;
  PendingWork::AwaitAll(HeldRequestCount);
  if (Application::isPaused()) {
    // StepPaused is given no seconds, so the clock is moved here by the same 1/60 s.
    Singleton<Clock>().Move(ToTicks(kFrameSeconds));
    Engine::StepPaused();
  } else {
    Engine::Step(kFrameSeconds);
  }
}

void Driver::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.1 s makes 6 frames, and 0.005 s makes none. Cutting off instead
  // could lose a frame to a floating-point error.
  for (auto frames = std::llround(seconds / kFrameSeconds); frames > 0; --frames) Step();
}

void Driver::StepUntil(const std::function<bool()>& condition, double atMostSeconds, const std::string& failure,
                       Waiting waiting) {
  const auto start = std::chrono::steady_clock::now();
  const bool onTheMachineToo = waiting == Waiting::OnTheBackend && !BackendFollowsTheClock();
  const std::chrono::duration<double> atMostOnTheMachine(onTheMachineToo ? atMostSeconds : 0);
  for (double waited = 0; !condition(); waited += kPollSeconds) {
    if (Application::isQuitting()) throw CommandFailure("the game has quit");
    // Both limits must have passed. When only the game is awaited, the machine's limit is 0 and
    // the stepped time decides alone. The condition is tested first, so one that already holds
    // costs no frame, and one that holds in a game that has quit still succeeds.
    if (waited >= atMostSeconds && std::chrono::steady_clock::now() - start >= atMostOnTheMachine) {
      throw CommandFailure(fmt::format("{} within {} s", failure, atMostSeconds));
    }
    StepSeconds(kPollSeconds);
  }
}

void Driver::Wait(CommandLine& line) {
  if (line.AtNumber()) return StepSeconds(line.TakeNumber());
  if (line.Take("screen")) {
    const std::string name = line.TakeText();
    return StepUntil([&] { return CurrentScreenName() == name; }, kLongestWait, "the screen did not become " + name);
  }
  const bool absent = line.Take("not");
  const Word target = line.TakeWord();
  StepUntil([&] { return FindTarget(target).has_value() != absent; }, kLongestWait,
            target.AsWritten() + (absent ? " did not go away" : " did not appear"));
  if (absent) return;

  // Like a player, let it finish sliding or popping in.
  std::optional<Rect> before;
  for (double waited = 0; waited < kLongestSettling; waited += kPollSeconds) {
    const std::optional<Sighting> now = FindTarget(target);
    // At rest means the same rectangle in two looks 0.1 s apart. A target that keeps moving, or
    // vanishes meanwhile, ends this without a failure.
    if (!now || now->rect == before) break;
    before = now->rect;
    StepSeconds(kPollSeconds);
  }
}

}  // namespace fk
