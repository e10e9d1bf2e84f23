#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/command_line.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/log_recorder.h"
#include "engine/random.h"

namespace fk {

class AgreementCheck;

// Plays the game by commands, through the real input path and on a stepped clock. docs/testing.md lists the commands.
// Requests in flight finish between frames, so a script gives the same result each time.
class Driver {
 public:
  using Answer = nlohmann::ordered_json;

  struct Finding {
    bool holds;
    // What is so, said without regard to what was expected.
    std::string fact;
  };

  Driver(LogRecorder& log, std::uint64_t seed);

  // {"ok":true,...} or {"ok":false,"error":...}; null for a line with no command.
  Answer Execute(std::string_view line);

  // The clock starts on a fixed ordinary day, or where it was last saved in the data folder. With a backend that does
  // not follow it, it starts at the machine's time, or where it was saved if that is later.
  static void RestoreClock();
  static void SaveClock();

  // After `restart`, and after a monkey that has quit the game: the owner is to start a new one.
  bool wantsRestart() const { return wantsRestart_; }
  int monkeyInputsLeft() const { return monkeyInputsLeft_; }
  // The texts that the game asked for and the translation table lacks, unless `expect log` named them. Like a logged
  // error, each fails the script.
  std::vector<std::string> TakeMissingTexts();

 private:
  // Frames.
  void Step();
  void StepSeconds(double seconds);
  // What waits for the backend lasts, with a backend of its own, as long on the machine's clock too: that backend's
  // restarts and outages take real time, which the stepped clock outruns many times over.
  enum class Waiting { OnTheGame, OnTheBackend };
  void StepUntil(const std::function<bool()>& condition, double atMostSeconds, const std::string& failure,
                 Waiting waiting = Waiting::OnTheGame);
  void Wait(CommandLine& line);

  // Touch and keys.
  void PressAt(Vec2 pixel);
  void LetGo();
  void TapAt(Vec2 pixel, double heldSeconds = 0);
  void DragBetween(Vec2 from, Vec2 to);
  void PressKey(Key key, double heldSeconds = 0);
  void TapUntil(const std::vector<Word>& targets, const Word& goal);
  void Tap(CommandLine& line);
  void Hold(CommandLine& line);
  void Drag(CommandLine& line);
  void Press(CommandLine& line);
  void Move(CommandLine& line);
  void Release(CommandLine& line);
  void Wheel(CommandLine& line);
  void Keyboard(CommandLine& line);
  void Type(CommandLine& line);
  void Monkey(CommandLine& line);
  void MakeRandomInput();
  void MakeRandomTrouble();
  void Home(CommandLine& line);
  void Account(CommandLine& line);

  // Looking.
  void Look(CommandLine& line);
  void Expect(CommandLine& line);
  Finding CheckAgreement();
  static Finding Agreement(const AgreementCheck& check);
  // Whether a line with that text was logged; if it was an error or a missing text, it no longer fails the script.
  bool Excuse(std::string_view text);
  void Store(CommandLine& line);
  void Shot(CommandLine& line);
  void Resize(CommandLine& line);

  // The phone and the backend.
  void GoTo(CommandLine& line);
  void Walk(CommandLine& line);
  void Turn(CommandLine& line);
  void MoveClock(CommandLine& line);
  void Pause(CommandLine& line);
  void Resume(CommandLine& line);
  void Restart(CommandLine& line);
  void Network(CommandLine& line);
  void Phone(CommandLine& line);
  void Backend(CommandLine& line);

  LogRecorder& log_;
  std::mutex missingTextsMutex_;
  std::vector<std::string> missingTexts_;
  LogListener missingTextListener_;
  RandomGenerator monkeyChance_;
  // What the running command adds to its answer.
  Answer answer_;
  bool wantsRestart_ = false;
  int monkeyInputsLeft_ = 0;
};

// Requests that the embedded backend is holding on purpose.
int HeldRequestCount();

// Whether the backend goes by the driver's clock: the embedded one does, before the game starts too. One in a process
// of its own, such as fendrake-server on a port, keeps the machine's time, which no command can step.
bool BackendFollowsTheClock();

}  // namespace fk
