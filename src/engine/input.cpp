/*
 * Turns queued raw events into two views of one frame's input, one for the system's panels and one
 * for the game. Push only appends; BeginFrame clears what lasted a single frame and then applies
 * the queue in order to both views. It stops at the first event that would blur what the frame
 * already reports, and leaves that one and those behind it for a later frame. A capture closes the
 * game's view to new presses but lets the ones it has run to their end.
 */
#include "engine/input.h"

#include <algorithm>
#include <deque>

#include "engine/singleton.h"
#include "engine/text.h"

namespace fk {
namespace {

constexpr float kWheelPerNotch = 0.1f;

// In the order of Key, since KeyNamed casts the index to it. The assert compares only the counts,
// so a new key needs its name at the same place here.
constexpr std::string_view kKeyNames[] = {"escape", "enter", "backspace", "tab",  "space",  "shift",
                                          "left",   "right", "up",        "down", "pageup", "pagedown",
                                          "w",      "a",     "s",         "d",    "f1"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

struct Devices {
  InputState game;
  InputState system;
  std::deque<Input::RawEvent> queue;
  // A count, so that captures may overlap: the game gets new input again when the last one is
  // gone.
  int captures = 0;
};

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

void ForgetLastFrame(InputState& state) {
  state.mouseWentDown = state.mouseWentUp = false;
  state.wheel = 0;
  state.typedText.clear();
  state.pressed = state.typed = state.released = {};
  // Before the loop, which would otherwise turn a finished touch into a stationary one that never
  // leaves. Held keys and the held button are kept.
  std::erase_if(state.touches, IsOver);
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
}

// Applies events to one view of the input. One that is not `open` only follows the presses that it already has.
struct Applier {
  InputState& state;
  bool open;

  void operator()(const Input::MouseMove& move) const {
    // A drag that began before a capture still follows the pointer.
    if (open || state.mouseHeld) state.mousePosition = move.position;
  }
  void operator()(const Input::MouseButton& button) const {
    if (button.down == state.mouseHeld || (button.down && !open)) return;
    state.mouseHeld = button.down;
    (button.down ? state.mouseWentDown : state.mouseWentUp) = true;
  }
  void operator()(const Input::Wheel& wheel) const {
    if (open) state.wheel += wheel.notches * kWheelPerNotch;
  }
  void operator()(const Input::TextTyped& typed) const {
    if (open) state.typedText += typed.text;
  }
  void operator()(const Input::KeyChange& change) const {
    const int key = static_cast<int>(change.key);
    // A press needs an open view, a release only a key that this view holds.
    if (change.down ? !open : !state.held[key]) return;
    if (change.down) state.typed[key] = true;
    // A repeat comes as a second press of a held key: it sets typed again, but not pressed.
    if (change.down != state.held[key]) (change.down ? state.pressed : state.released)[key] = true;
    state.held[key] = change.down;
  }
  void operator()(const Touch& update) const {
    const auto touch = std::ranges::find(state.touches, update.fingerId, &Touch::fingerId);
    if (touch == state.touches.end()) {
      if (open && update.phase == TouchPhase::Began) state.touches.push_back(update);
      return;
    }
    // Adds up over the frame: moves from 10 to 14 and on to 19 give 4 + 5 = 9.
    touch->deltaPosition += update.position - touch->position;
    touch->position = update.position;
    // A finger that lands and moves within one frame is still reported as Began.
    if (touch->phase != TouchPhase::Began) touch->phase = update.phase;
  }
};

// Whether the event would hide something that this frame is about to report.
bool MustWaitAFrame(const InputState& state, const Input::RawEvent& event) {
  if (const auto* touch = std::get_if<Touch>(&event)) {
    const auto known = std::ranges::find(state.touches, touch->fingerId, &Touch::fingerId);
    // A finger's end waits if its start is new in this frame, and its id is not taken up again
    // until the end has been shown.
    return known != state.touches.end() && (IsOver(*known) || (IsOver(*touch) && known->phase == TouchPhase::Began));
  }
  if (const auto* change = std::get_if<Input::KeyChange>(&event)) {
    const bool edits = change->key == Key::Backspace || change->key == Key::Enter;
    // A second press of one key waits, as typed holds only one. Backspace and Enter also wait
    // behind typed text, because the state cannot tell which came first.
    return change->down && (state.Typed(change->key) || (edits && !state.typedText.empty()));
  }
  if (std::holds_alternative<Input::TextTyped>(event)) return state.Typed(Key::Backspace);
  // The position reported with a click must stay where the click was.
  if (std::holds_alternative<Input::MouseMove>(event)) return state.mouseWentDown || state.mouseWentUp;
  // A press and its release fit in one frame; with down, up, down, the third waits.
  return state.mouseWentUp && std::holds_alternative<Input::MouseButton>(event);
}

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
  const auto* found = std::ranges::find(kKeyNames, ToLowerAscii(name));
  if (found == std::end(kKeyNames)) return std::nullopt;
  // "PageUp" is found as "pageup" at index 10, which is Key::PageUp.
  return static_cast<Key>(found - kKeyNames);
}

const InputState& Input::Game() { return Singleton<Devices>().game; }
const InputState& Input::System() { return Singleton<Devices>().system; }

Input::Capture::Capture() { ++Singleton<Devices>().captures; }

Input::Capture::~Capture() {
  if (Devices* devices = SingletonIfAny<Devices>()) --devices->captures;
}

bool Input::isCaptured() { return Singleton<Devices>().captures > 0; }

void Input::Push(RawEvent event) { Singleton<Devices>().queue.push_back(std::move(event)); }

void Input::BeginFrame() {
  Devices& devices = Singleton<Devices>();
  ForgetLastFrame(devices.game);
  ForgetLastFrame(devices.system);
  // The pointer may have moved while the game was not looking.
  if (!isCaptured()) devices.game.mousePosition = devices.system.mousePosition;
  // The system's view decides for both, as it takes in every event that is applied.
  for (; !devices.queue.empty() && !MustWaitAFrame(devices.system, devices.queue.front()); devices.queue.pop_front()) {
    std::visit(Applier{devices.system, true}, devices.queue.front());
    std::visit(Applier{devices.game, !isCaptured()}, devices.queue.front());
  }
}

}  // namespace fk
