// The monkey, and what it needs around it: an account to start from, and the way back home afterwards.
#include <algorithm>
#include <functional>
#include <map>

#include "app/driver/account_plan.h"
#include "app/driver/driver.h"
#include "app/driver/survey.h"
#include "core/global_game_state_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/singleton.h"
#include "platform/phone_switches.h"
#include "platform/simulated_phone.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr double kLongestWait = 60;
// The way home takes a back key or a tap at a time. A fight may need many of those, and a tutorial hint that follows it
// may wait a second or two before it lets anything be touched.
constexpr int kMostStepsHome = 1000;
constexpr double kSecondsBetweenStepsHome = 0.3;
// The phone's clock may be behind by this much for a while.
constexpr int kLargestSkewMinutes = 180;

bool IsDataUpToDate() {
  return AllPersistentInfo::isInstanceLoaded() && !AllPersistentInfo::instance().isLoadingInfo() &&
         AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate;
}

// A game that has quit may still show the main screen.
bool IsHome() {
  return !Application::isQuitting() && CurrentScreenName() == "main" && OpenDialogNames().empty() && IsDataUpToDate();
}

// The screen, with its dialogs and sheets from the lowest up.
std::string Whereabouts() {
  std::string where = CurrentScreenName();
  for (const std::string& dialog : OpenDialogNames()) where += " > " + dialog;
  return where;
}

}  // namespace

void Driver::Monkey(CommandLine& line) {
  monkeyInputsLeft_ = static_cast<int>(std::clamp(line.TakeNumber(), 0.0, 1e9));
  while (monkeyInputsLeft_ > 0 && !Application::isQuitting()) {
    --monkeyInputsLeft_;
    MakeRandomInput();
  }
  wantsRestart_ = Application::isQuitting();
}

void Driver::MakeRandomInput() {
  RandomGenerator& chance = monkeyChance_;
  const auto anywhere = [&] {
    return Vec2{chance.Exclusive(0, Screen::width()), chance.Exclusive(0, Screen::height())};
  };
  const int percent = chance.Exclusive(0, 100);
  if (percent < 72) {
    TapAt(RandomTouchPoint(chance).value_or(anywhere()));
  } else if (percent < 80) {
    TapAt(anywhere());
  } else if (percent < 88) {
    const Vec2 from = anywhere();
    DragBetween(from, anywhere());
  } else if (percent < 93) {
    PressKey(Key::Escape);
  } else if (percent < 96) {
    // Not F1: among the phone's switches the monkey would only break the phone.
    const auto key = static_cast<Key>(chance.Exclusive(0, static_cast<int>(Key::F1)));
    PressKey(key, chance.Range(0, 0.5f));
  } else if (percent < 98) {
    Input::Push(Input::Wheel{chance.Range(-5, 5)});
    Input::Push(Input::TextTyped{"Žą<b>{0}"});
  } else {
    MakeRandomTrouble();
  }
  StepSeconds(chance.Exclusive(0, 4) == 0 ? chance.Range(0, 0.6f) : 0);
  // A game that is killed in the middle of a monkey must find the phone's clock where it was, not where the command
  // began: else the next start sees it go back past the last save.
  SaveClock();
}

void Driver::MakeRandomTrouble() {
  constexpr std::pair<int, int> kSizes[] = {{1280, 720}, {1024, 768}, {1680, 720}, {960, 540}};
  RandomGenerator& chance = monkeyChance_;
  switch (chance.Exclusive(0, 5)) {
    case 0: {
      const auto [width, height] = kSizes[chance.Exclusive(0, std::size(kSizes))];
      return Screen::SetSize(width, height);
    }
    case 1: {
      // Away for anything from a second to a day and a half, where the backend can follow the clock; a backend in a
      // process of its own keeps the machine's time, so the game is only paused and resumed.
      Engine::SetPaused(true);
      const Ticks away = kTicksPerSecond << chance.Inclusive(0, 17);
      if (BackendFollowsTheClock()) Singleton<Clock>().Move(away);
      SaveClock();
      return Engine::SetPaused(false);
    }
    case 2: {
      PhoneSwitches::instance().Set("network", "off");
      for (int inputs = chance.Inclusive(1, 10); inputs > 0; --inputs) MakeRandomInput();
      return PhoneSwitches::instance().Set("network", "on");
    }
    case 3: {
      // The phone's clock is set behind, and put right again a few inputs later. Set ahead and put right, it would go
      // back past any save made meanwhile, which the game rightly refuses until the time has caught up.
      const Ticks skew = -chance.Inclusive(1, kLargestSkewMinutes) * kTicksPerMinute;
      Singleton<Clock>().Skew(skew);
      SaveClock();
      for (int inputs = chance.Inclusive(1, 10); inputs > 0; --inputs) MakeRandomInput();
      Singleton<Clock>().Skew(-skew);
      return SaveClock();
    }
    default: {
      const double metres = chance.Range(0, 150);
      return SimulatedPhone::instance().Walk(metres, chance.Range(0, 360));
    }
  }
}

// The back key first, since every screen has a way back. Where that leads nowhere new, as in a fight or under a
// tutorial hint, a tap on whatever can be touched.
void Driver::Home(CommandLine&) {
  StepUntil(IsDataUpToDate, kLongestWait, "the game's data did not come up to date", Waiting::OnTheBackend);
  std::map<std::string, int> visits;
  for (int step = 0;; ++step) {
    if (Application::isQuitting()) throw CommandFailure("the game has quit on the way home");
    if (IsHome()) return;
    const std::string where = Whereabouts();
    if (step == kMostStepsHome) throw CommandFailure("no way back to the main screen from " + where);
    const int visit = visits[where]++;
    // The back key quits the game from the title screen.
    const bool tryTheBackKey = CurrentScreenName() != "title" && (visit < 2 || visit % 4 == 0);
    if (tryTheBackKey) {
      PressKey(Key::Escape);
    } else {
      // Whatever a dialog or a tutorial hint covers cannot be touched.
      if (const std::optional<Vec2> point = RandomTouchPoint(monkeyChance_)) TapAt(*point);
    }
    StepSeconds(kSecondsBetweenStepsHome);
  }
}

void Driver::Account(CommandLine& line) {
  const bool advanced = line.Take("advanced");
  if (!advanced && !line.Take("ready")) throw CommandFailure("an account is ready or advanced");
  StepUntil(IsDataUpToDate, kLongestWait, "the game's data did not come up to date", Waiting::OnTheBackend);
  if (AllPersistentInfo::instance().userOwnedMonsters.empty()) {
    MakeReadyPlayer([this] { Step(); });
    DialogsManager::instance().HideAllDialogs();
  }
  if (advanced) AdvanceAccount(AdvancedPlayer(), [this] { Step(); });
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  // On a holiday, which a backend that keeps the machine's time may be on, its greeting comes up over the main screen.
  StepUntil([] { return CurrentScreenName() == "main" && IsDataUpToDate(); }, kLongestWait,
            "the main screen did not come");
  Home(line);
}

}  // namespace fk
