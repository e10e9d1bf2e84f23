#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tutorial/tutorial_hint.h"

namespace fk {

// The one rule by which every hint lays itself out. Given what a step explains (its targets) and what else it leaves in
// play (its neighbours), it puts the pointer where it points at the targets and covers none of them, the card where it
// covers neither them nor the pointer, and fits the highlighted window into the targets' panel so that it shows whole
// what it highlights and no part of a neighbour. The same rule says what a layout, placed or measured on screen,
// covers. Everything is in interface units of the world, with y up; it knows nothing of the scene.
class HintPlacement {
 public:
  // Named, so that a fault can say what it covers.
  struct Part {
    Rect box;
    std::string name;
  };

  struct Layout {
    Rect screen;
    // What the step explains: its buttons, or its area.
    std::vector<Rect> targets;
    // Texts and touchables that stay in play: uncovered by the card and the pointer, and never cut by the window.
    std::vector<Part> neighbours;
    // The window as the step asks for it.
    Rect window;
    // The window stays within it, when the step names one.
    std::optional<Rect> panel;
    // What the window shows whole: the targets' own arrows, badges and texts.
    std::vector<Part> ownParts;
    // What the pointer draws while it points down with its tip at the origin, its bobbing included.
    Rect pointerShape;
    PointerAxis pointerAxis = PointerAxis::Up;
    // From the middle of the targets; the pointer keeps at least this far off, and clear of them.
    float pointerOffset = 0;
    // What the card draws around its middle, the next button included.
    Rect cardShape;
    // Where the card's middle lies, seen from the middle of the targets, when there is room: along the text's axis, or
    // else the pointer's, once that is placed.
    std::optional<PointerAxis> textAxis{};
    float textOffset = 0;
    // Kept free between the card and the edges of the screen.
    Vec2 cardBorder{};
  };

  struct Result {
    PointerAxis pointerAxis = PointerAxis::Up;
    Vec2 pointerTip{};
    // The middle of the card, about which its shape is drawn.
    Vec2 cardCenter{};
    // What the pointer and the card draw.
    Rect pointer;
    Rect card;
    Rect window;
  };

  explicit HintPlacement(Layout layout);

  const Layout& layout() const { return layout_; }
  Result Place() const;
  // What the result covers or cuts that it must not: a line for each fault, none when it is sound.
  std::vector<std::string> Faults(const Result& result) const;

  // How far from its window a pointer's tip may stop, where it is pushed out to clear what it would cover.
  static constexpr float kReach = 1.1f;
  // Where two boxes may touch without counting: outlines, shadows and the rounding of a layout.
  static constexpr float kTouch = 0.03f;
  // How far a pointer's tip may rest on the rim of what it points at.
  static constexpr float kTipOnRim = 0.1f;

  // What the pointer draws for that axis with its tip at the origin: turned, and mirrored for the axes from DownRight
  // to Left, as the popup draws it.
  static Rect PointerBox(Rect shape, PointerAxis axis);
  static bool Mirrors(PointerAxis axis);
  static Vec2 Direction(PointerAxis axis);
  // The smallest box around both.
  static Rect Around(const Rect& a, const Rect& b);
  static bool Meets(const Rect& a, const Rect& b, float slack = kTouch);
  static bool Holds(const Rect& outer, const Rect& inner, float slack = kTouch);

 private:
  Rect FitWindow() const;
  Result PlacePointer(Rect window) const;
  Vec2 PlaceCard(const Result& placed) const;
  Rect TargetsBox() const;

  Layout layout_;
};

}  // namespace fk
