/*
 * Carries out the script commands that change the world around the game: the phone's place, the
 * clock, the phone's switches, the embedded backend, and pausing or restarting. A command takes
 * its words from the CommandLine in order, throws CommandFailure for bad ones and leaves results
 * in answer_. Those that alter what a request depends on first wait for requests under way. The
 * clock outlives the process in a file: RestoreClock has to run before the game starts, and
 * SaveClock follows the commands.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include <fmt/format.h>

#include "app/driver/driver.h"
#include "app/game.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "files/own_files.h"
#include "platform/phone_switches.h"
#include "platform/settings.h"
#include "platform/simulated_phone.h"
#include "server/backend.h"

namespace fk {
namespace {

// A Wednesday noon, far from any holiday.
const DateTime kFirstDay = DateTime::Of(2025, 5, 14, 10);
// Fixed, so that local times do not depend on the machine's time zone. With it 10:00 UTC on the
// first day is 12:00 local time.
constexpr Ticks kLocalOffset = 2 * kTicksPerHour;
// A walk is taken at a run, in strides that the game's location filter accepts.
constexpr double kWalkMetresPerStride = 2;
// Two metres in 0.4 seconds are 5 metres a second, or 18 km/h.
constexpr double kWalkSecondsPerStride = 0.4;

std::filesystem::path ClockFile() { return Application::dataFolder() / "driver_clock"; }

}  // namespace

void Driver::RestoreClock() {
  DateTime now;
  Ticks skew = 0;
  std::string text;
  files::ReadOwnFile(ClockFile(), text);
  const bool saved = static_cast<bool>(std::istringstream(text) >> now.ticks >> skew);
  if (!BackendFollowsTheClock()) {
    // The backend's clock has gone on since, and the phone's may have run ahead of it in `wait`s, but never goes back.
    now.ticks = saved ? std::max(now.ticks, Clock::MachineUtc().ticks) : Clock::MachineUtc().ticks;
  } else if (!saved) {
    now = kFirstDay;
    skew = 0;
  }
  Clock& clock = Singleton<Clock>();
  clock.StepFrom(now);
  clock.Skew(skew);
  clock.SetLocalOffset(kLocalOffset);
}

// Replaced whole, since the process may be killed, but not synced: this runs after every command.
void Driver::SaveClock() {
  const std::string temporary = ClockFile().string() + ".tmp";
  const std::string text = fmt::format("{} {}\n", Singleton<Clock>().TrueUtc().ticks, Singleton<Clock>().skew());
  std::error_code error;
  const files::OpenFile file = files::OpenOwnFile(temporary, files::Opening::ReadWrite, error);
  // A temporary left by a killed process may be longer than the new text, and its tail would stay
  // behind without the cut. A short write is a failure too, so only a complete text is renamed
  // into place.
  if (error || ftruncate(file.descriptor(), 0) != 0 ||
      write(file.descriptor(), text.data(), text.size()) != std::ssize(text)) {
    throw std::filesystem::filesystem_error("cannot keep the clock", temporary,
                                            error ? error : std::error_code(errno, std::generic_category()));
  }
  std::filesystem::rename(temporary, ClockFile());
}

void Driver::GoTo(CommandLine& line) {
  // Taken in a statement of its own, because C++ does not fix the order in which the arguments of
  // one call are evaluated, and the latitude comes first on the line.
  const double latitude = line.TakeNumber();
  const std::optional<GeoPoint> place = GeoPoint::Parse(fmt::format("{},{}", latitude, line.TakeNumber()));
  if (!place) throw CommandFailure("that place is not on the earth");
  SimulatedPhone::instance().JumpTo(*place);
  Step();
}

void Driver::Walk(CommandLine& line) {
  const double metres = line.TakeNumber();
  const double bearing = line.TakeNumber();
  // Five metres make strides of 2, 2 and 1, each lasting the full 0.4 seconds, so 1.2 seconds
  // pass. A distance of zero or less takes no stride.
  for (double left = metres; left > 0; left -= kWalkMetresPerStride) {
    SimulatedPhone::instance().Walk(std::min(left, kWalkMetresPerStride), bearing);
    StepSeconds(kWalkSecondsPerStride);
  }
}

void Driver::Turn(CommandLine& line) {
  SimulatedPhone::instance().Turn(static_cast<float>(line.TakeNumber()));
  Step();
}

void Driver::MoveClock(CommandLine& line) {
  // A request on its way carries the old time.
  PendingWork::AwaitAll(HeldRequestCount);
  Clock& clock = Singleton<Clock>();
  // Skew changes are relative, so `right` cancels the present skew by adding its opposite. Both
  // come before the check on the backend, since they leave the true time alone.
  if (line.Take("skew")) {
    clock.Skew(ToTicks(line.TakeNumber()));
  } else if (line.Take("right")) {
    clock.Skew(-clock.skew());
  } else if (!BackendFollowsTheClock()) {
    throw CommandFailure(fmt::format(
        "the backend at {} keeps this machine's time and cannot follow the clock, which would only set the phone's "
        "apart from it: with such a backend the clock takes skew SECONDS and right",
        Singleton<Settings>().backendHost));
  } else if (line.AtNumber()) {
    clock.Move(ToTicks(line.TakeNumber()));
  } else if (const std::optional<DateTime> date = DateTime::ParseIso(line.TakeText())) {
    // A bare date means its noon, since at midnight the game's day has not begun.
    const DateTime local = date->timeOfDay() == 0 ? date->AddHours(12) : *date;
    // Move takes a distance, not a time. 2025-05-14T18:30 is 16:30 UTC, so from the first day's
    // 10:00 the clock goes 6.5 hours forward; an earlier date gives a negative distance.
    clock.Move(WallClock::ToUtc(local) - clock.TrueUtc());
  } else {
    throw CommandFailure(
        "the clock takes +SECONDS, -SECONDS, skew SECONDS, right or a local time like 2025-12-20T18:30");
  }
  answer_["now"] = WallClock::LocalNow().ToIso();
}

void Driver::Pause(CommandLine&) { Engine::SetPaused(true); }

void Driver::Resume(CommandLine&) {
  Engine::SetPaused(false);
  Step();
}

void Driver::Restart(CommandLine&) {
  PendingWork::AwaitAll(HeldRequestCount);
  // Only a flag: the script loop saves the clock, sees the flag and returns, and the parent
  // process then starts a new game process on the same data folder.
  wantsRestart_ = true;
}

void Driver::Network(CommandLine& line) {
  PendingWork::AwaitAll(HeldRequestCount);
  PhoneSwitches::instance().Set("network", line.TakeText());
}

void Driver::Phone(CommandLine& line) {
  PhoneSwitches& switches = PhoneSwitches::instance();
  if (line.AtEnd()) {
    for (const PhoneSwitch& each : switches.all()) {
      if (each.get) answer_["switches"][each.name] = each.get();
    }
    return;
  }
  const std::string name = line.TakeText();
  if (!line.AtEnd()) switches.Set(name, line.TakeRest());
  if (const auto& get = switches.Named(name).get) answer_["value"] = get();
}

void Driver::Backend(CommandLine& line) {
  server::Backend* backend = EmbeddedBackend();
  if (!backend) throw CommandFailure("the backend is not the embedded one");
  // `release` comes after this wait, so the wait must leave out the requests that a `hold` keeps,
  // or it would never end.
  PendingWork::AwaitAll(HeldRequestCount);
  if (line.Take("stop")) return backend->Stop();
  if (line.Take("start")) return backend->Start();
  if (line.Take("release")) return backend->faults().Release();
  if (!line.Take("fault")) throw CommandFailure("the backend takes stop, start, fault or release");

  const std::string endpoint = line.TakeText();
  const std::optional<server::Fault> fault = server::ParseFault(line.TakeText());
  if (!fault) throw CommandFailure("a fault is 500, rubbish, lose or hold");
  if (!backend->faults().Inject(endpoint, *fault, RoundToInt(line.TakeNumberOr(1)))) {
    throw CommandFailure("there is no endpoint named " + endpoint);
  }
}

}  // namespace fk
