#include "app/driver/driver.h"
#include "app/driver/survey.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/singleton.h"

namespace fk {
namespace {

constexpr int kDragFrames = 15;
constexpr double kTapUntilInterval = 0.25;
constexpr double kLongestTapUntil = 600;

// Scripts count from the top left, as in a screenshot.
Vec2 TakePixel(CommandLine& line) {
  const double x = line.TakeNumber();
  return {x, Screen::height() - line.TakeNumber()};
}

// A covered target is touched all the same, and whatever covers it gets the touch.
Vec2 PixelOf(const Word& target) {
  if (Application::isQuitting()) throw CommandFailure("the game has quit");
  const std::optional<Sighting> found = FindTarget(target);
  if (!found) throw CommandFailure(target.AsWritten() + " is not visible");
  return found->touchPoint.value_or(found->rect.center());
}

}  // namespace

void Driver::PressAt(Vec2 pixel) {
  Input::Push(Input::MouseMove{pixel});
  Input::Push(Input::MouseButton{true});
  Step();
}

// The second frame lets the screen react.
void Driver::LetGo() {
  Input::Push(Input::MouseButton{false});
  Step();
  Step();
}

void Driver::TapAt(Vec2 pixel, double heldSeconds) {
  PressAt(pixel);
  StepSeconds(heldSeconds);
  LetGo();
}

// Comes to rest before it lets go. A flick is made with press, move and release.
void Driver::DragBetween(Vec2 from, Vec2 to) {
  PressAt(from);
  for (int frame = 1; frame <= kDragFrames + 2; ++frame) {
    Input::Push(Input::MouseMove{Lerp(from, to, static_cast<float>(frame) / kDragFrames)});
    Step();
  }
  LetGo();
}

void Driver::PressKey(Key key, double heldSeconds) {
  Input::Push(Input::KeyChange{key, true});
  Step();
  StepSeconds(heldSeconds);
  Input::Push(Input::KeyChange{key, false});
  Step();
  Step();
}

void Driver::Tap(CommandLine& line) {
  if (line.AtNumber()) return TapAt(TakePixel(line));
  std::vector<Word> targets{line.TakeWord()};
  if (line.AtEnd()) return TapAt(PixelOf(targets.front()));
  while (!line.Take("until")) targets.push_back(line.TakeWord());
  TapUntil(targets, line.TakeWord());
}

void Driver::TapUntil(const std::vector<Word>& targets, const Word& goal) {
  const double deadline = Time::real() + kLongestTapUntil;
  // In turn, so that a target which is always there but does nothing cannot starve the others.
  for (std::size_t turn = 0; !FindTarget(goal); ++turn) {
    if (Application::isQuitting() || Time::real() > deadline)
      throw CommandFailure(goal.AsWritten() + " did not appear");
    const std::optional<Sighting> found = FindTarget(targets[turn % targets.size()]);
    if (found && found->touchPoint) TapAt(*found->touchPoint);
    if ((turn + 1) % targets.size() == 0) StepSeconds(kTapUntilInterval);
  }
}

void Driver::Hold(CommandLine& line) {
  const Vec2 pixel = PixelOf(line.TakeWord());
  TapAt(pixel, line.TakeNumber());
}

void Driver::Drag(CommandLine& line) {
  const Vec2 from = TakePixel(line);
  DragBetween(from, TakePixel(line));
}

void Driver::Press(CommandLine& line) { PressAt(line.AtNumber() ? TakePixel(line) : PixelOf(line.TakeWord())); }

void Driver::Move(CommandLine& line) {
  Input::Push(Input::MouseMove{line.AtNumber() ? TakePixel(line) : PixelOf(line.TakeWord())});
  Step();
}

void Driver::Release(CommandLine&) { LetGo(); }

void Driver::Wheel(CommandLine& line) {
  Input::Push(Input::Wheel{static_cast<float>(line.TakeNumber())});
  Step();
}

void Driver::Keyboard(CommandLine& line) {
  const std::string name = line.TakeText();
  const std::optional<Key> key = KeyNamed(name);
  if (!key) throw CommandFailure("there is no key named " + name);
  PressKey(*key, line.TakeNumberOr(0));
}

void Driver::Type(CommandLine& line) {
  Input::Push(Input::TextTyped{line.TakeRest()});
  Step();
}

}  // namespace fk
