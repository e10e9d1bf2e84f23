#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace fk {

// W, A, S and D stand for their places on the keyboard, whatever the layout.
enum class Key {
  Escape,
  Enter,
  Backspace,
  Tab,
  Space,
  Shift,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  W,
  A,
  S,
  D,
  F1,
  Count
};

// By the name above, in any case.
std::optional<Key> KeyNamed(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on a real touch screen. The mouse makes none.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;
};

// The input of one frame. Positions are pixels from the bottom left.
struct InputState {
  Vec2 mousePosition;
  bool mouseHeld = false;
  // Both are set after a click that fits within one frame.
  bool mouseWentDown = false;
  bool mouseWentUp = false;
  // 0.1 for each notch, positive forward.
  float wheel = 0;
  std::vector<Touch> touches;
  // UTF-8.
  std::string typedText;

  bool Held(Key key) const { return held[static_cast<int>(key)]; }
  bool Pressed(Key key) const { return pressed[static_cast<int>(key)]; }
  // Pressed, or held long enough for the keyboard to repeat it.
  bool Typed(Key key) const { return typed[static_cast<int>(key)]; }
  bool Released(Key key) const { return released[static_cast<int>(key)]; }

  std::bitset<static_cast<int>(Key::Count)> held, pressed, typed, released;
};

namespace Input {

// What the game sees: nothing new while a Capture exists, though a press that it saw begin also ends.
const InputState& Game();
// Everything, for the panels that the phone draws over the game.
const InputState& System();

// Keeps input from the game for as long as it lives.
class Capture {
 public:
  Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture();
};
bool isCaptured();

// What the window, the test driver and tests feed in. It shows from the next frame on.
struct MouseMove {
  Vec2 position;
};
struct MouseButton {
  bool down;
};
struct Wheel {
  float notches;
};
struct KeyChange {
  Key key;
  bool down;
};
struct TextTyped {
  std::string text;
};
using RawEvent = std::variant<MouseMove, MouseButton, Wheel, KeyChange, TextTyped, Touch>;
void Push(RawEvent event);

// For the frame loop.
void BeginFrame();

}  // namespace Input

}  // namespace fk
