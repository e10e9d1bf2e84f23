#include "tutorial/hint_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace fk {
namespace {

constexpr int kAxes = 8;
// How far past its first clear spot a pointer may be pushed, and in what steps.
constexpr float kPointerSearch = 1;
constexpr float kPointerStep = 0.05f;
// How far along its side a straight pointer may slide from the middle, as a share of the side's half.
constexpr float kMostSlide = 0.7f;
// The grid on which the card's middle is sought when its own place is taken.
constexpr float kCardStep = 0.1f;
// An area of overlap that is only the rounding of the sums.
constexpr float kNothing = 1e-4f;
// The window may lose this much of a side to leave a neighbour out.
constexpr float kMostCut = 0.4f;

Rect Shifted(Rect box, Vec2 by) { return {box.x + by.x, box.y + by.y, box.width, box.height}; }

Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

float Overlap(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min(), b.min());
  const Vec2 max = glm::min(a.max(), b.max());
  return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y);
}

Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min(), b.min());
  return FromMinMax(min, glm::max(min, glm::min(a.max(), b.max())));
}

float Area(const Rect& box) { return box.width * box.height; }

float OutsideOf(const Rect& box, const Rect& screen) { return Area(box) - Overlap(box, screen); }

// How far from the middle of the box a ray from there leaves it.
float ExitDistance(const Rect& box, Vec2 direction) {
  float distance = std::numeric_limits<float>::max();
  if (direction.x != 0) distance = std::min(distance, box.width / 2 / std::abs(direction.x));
  if (direction.y != 0) distance = std::min(distance, box.height / 2 / std::abs(direction.y));
  return distance;
}

float DistanceTo(const Rect& box, Vec2 point) {
  const Vec2 nearest = glm::clamp(point, box.min(), box.max());
  return glm::length(point - nearest);
}

// Whether a ray from the point meets the box.
bool RayMeets(Vec2 from, Vec2 direction, const Rect& box) {
  float near = 0, far = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 2; ++axis) {
    const float start = from[axis], step = direction[axis];
    const float low = box.min()[axis], high = box.max()[axis];
    if (std::abs(step) < 1e-6f) {
      if (start < low || start > high) return false;
      continue;
    }
    float t1 = (low - start) / step, t2 = (high - start) / step;
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
  }
  return near <= far;
}

PointerAxis AxisAlong(Vec2 direction) {
  for (int each = 0; each < kAxes; ++each) {
    if (glm::all(glm::lessThan(glm::abs(HintPlacement::Direction(PointerAxis{each}) - direction), Vec2(1e-3f)))) {
      return PointerAxis{each};
    }
  }
  return PointerAxis::Up;
}

// The axes to try: the step's own first, then its mirror images, up and down first, so that a pointer that would leave
// the screen comes from the other side; then the others, those nearest to the step's own first.
std::vector<PointerAxis> AxesFrom(PointerAxis first) {
  std::vector<PointerAxis> order{first};
  const auto add = [&](PointerAxis axis) {
    if (std::ranges::find(order, axis) == order.end()) order.push_back(axis);
  };
  const Vec2 direction = HintPlacement::Direction(first);
  for (const Vec2& mirror : {Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) add(AxisAlong(direction * mirror));
  const int start = static_cast<int>(first);
  for (int turn = 1; turn <= kAxes / 2; ++turn) {
    add(PointerAxis{(start + turn) % kAxes});
    add(PointerAxis{(start - turn + kAxes) % kAxes});
  }
  return order;
}

}  // namespace

HintPlacement::HintPlacement(Layout layout) : layout_(std::move(layout)) {}

Vec2 HintPlacement::Direction(PointerAxis axis) {
  constexpr Vec2 kDirections[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  const auto index = static_cast<std::size_t>(axis);
  return index < std::size(kDirections) ? glm::normalize(kDirections[index]) : Vec2();
}

bool HintPlacement::Mirrors(PointerAxis axis) { return axis >= PointerAxis::DownRight && axis <= PointerAxis::Left; }

Rect HintPlacement::PointerBox(Rect shape, PointerAxis axis) {
  if (Mirrors(axis)) shape.x = -shape.max().x;
  // Turned so that what lies above the tip lies along the direction.
  const Vec2 up = Direction(axis);
  const Vec2 right{up.y, -up.x};
  Vec2 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
  for (const Vec2& corner : {shape.min(), shape.max(), Vec2(shape.x, shape.max().y), Vec2(shape.max().x, shape.y)}) {
    const Vec2 turned = right * corner.x + up * corner.y;
    min = glm::min(min, turned);
    max = glm::max(max, turned);
  }
  return FromMinMax(min, max);
}

Rect HintPlacement::Around(const Rect& a, const Rect& b) {
  return FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

bool HintPlacement::Meets(const Rect& a, const Rect& b, float slack) {
  return a.x < b.max().x - slack && b.x < a.max().x - slack && a.y < b.max().y - slack && b.y < a.max().y - slack;
}

bool HintPlacement::Holds(const Rect& outer, const Rect& inner, float slack) {
  return outer.x <= inner.x + slack && outer.y <= inner.y + slack && inner.max().x <= outer.max().x + slack &&
         inner.max().y <= outer.max().y + slack;
}

Rect HintPlacement::TargetsBox() const {
  if (layout_.targets.empty()) return layout_.window;
  Rect box = layout_.targets.front();
  for (const Rect& target : layout_.targets) box = Around(box, target);
  return box;
}

// Grown to show its own parts whole, kept within the panel, and then cut or grown where it would show part of a
// neighbour, whichever changes it least and still shows its own parts.
Rect HintPlacement::FitWindow() const {
  Rect window = layout_.window;
  for (const Part& part : layout_.ownParts) window = Around(window, part.box);
  if (layout_.panel) window = Intersection(window, *layout_.panel);
  const Rect asked = window;
  for (const Part& neighbour : layout_.neighbours) {
    const Rect n = neighbour.box;
    if (!Meets(window, n) || Holds(window, n)) continue;
    const Vec2 min = window.min(), max = window.max();
    const Rect options[] = {FromMinMax({n.max().x, min.y}, max), FromMinMax(min, {n.x, max.y}),
                            FromMinMax({min.x, n.max().y}, max), FromMinMax(min, {max.x, n.y}), Around(window, n)};
    std::optional<Rect> best;
    for (const Rect& option : options) {
      if (option.width < asked.width * (1 - kMostCut) || option.height < asked.height * (1 - kMostCut)) continue;
      if (layout_.panel && !Holds(*layout_.panel, option)) continue;
      const bool showsItsOwn =
          std::ranges::all_of(layout_.ownParts, [&](const Part& p) { return Holds(option, p.box); });
      if (!showsItsOwn) continue;
      if (!best || std::abs(Area(option) - Area(window)) < std::abs(Area(*best) - Area(window))) best = option;
    }
    if (best) window = *best;
  }
  return window;
}

HintPlacement::Result HintPlacement::PlacePointer(Rect window) const {
  const Vec2 center = TargetsBox().center();
  std::optional<Result> best;
  float bestCost = std::numeric_limits<float>::max();
  for (const PointerAxis axis : AxesFrom(layout_.pointerAxis)) {
    const Vec2 direction = Direction(axis);
    const bool slanting = direction.x != 0 && direction.y != 0;
    const Rect shape = PointerBox(layout_.pointerShape, axis);
    // A straight pointer starts at the middle of the targets' side, a slanting one at their corner, as far off as the
    // step asks, or with its tip on their rim. It may lie on the window's margin around them, but not on their own
    // parts.
    const Rect around = TargetsBox();
    const Vec2 half = around.size() / 2.0f;
    const Vec2 rim = around.center() - center +
                     (slanting ? glm::sign(direction) * half : direction * ExitDistance(around, direction));
    const Vec2 base = center + rim + direction * std::max(-kTipOnRim, layout_.pointerOffset - glm::dot(rim, direction));
    // A straight one may also slide along the side, as long as it points at the window.
    const Vec2 along{direction.y, -direction.x};
    const float reach = slanting ? 0 : kMostSlide * glm::dot(half, glm::abs(along));
    for (int step = 0; step == 0 || step * kPointerStep <= reach; ++step) {
      for (const float side : {step * kPointerStep, -step * kPointerStep}) {
        if (step == 0 && side < 0) continue;
        std::optional<Result> clear;
        for (float push = 0; push <= kPointerSearch; push += kPointerStep) {
          const Vec2 tip = base + direction * push + along * side;
          const Rect drawn = Shifted(shape, tip);
          const bool coversTargets =
              std::ranges::any_of(layout_.targets, [&](const Rect& t) { return Meets(drawn, t, kTipOnRim); }) ||
              std::ranges::any_of(layout_.ownParts, [&](const Part& p) { return Meets(drawn, p.box); });
          if (coversTargets) continue;
          clear = Result{.pointerAxis = axis, .pointerTip = tip, .pointer = drawn, .window = window};
          break;
        }
        if (!clear) continue;
        float cost = 4 * OutsideOf(clear->pointer, layout_.screen);
        for (const Part& neighbour : layout_.neighbours) {
          if (Meets(clear->pointer, neighbour.box)) cost += Overlap(clear->pointer, neighbour.box);
        }
        if (cost <= kNothing) return *clear;
        if (cost < bestCost) {
          bestCost = cost;
          best = clear;
        }
      }
    }
  }
  if (best) return *best;
  // Nowhere clear: as the step asks.
  const Vec2 tip = center + Direction(layout_.pointerAxis) * layout_.pointerOffset;
  return {.pointerAxis = layout_.pointerAxis,
          .pointerTip = tip,
          .pointer = Shifted(PointerBox(layout_.pointerShape, layout_.pointerAxis), tip),
          .window = window};
}

Vec2 HintPlacement::PlaceCard(const Result& placed) const {
  const Rect& shape = layout_.cardShape;
  const Vec2 low = layout_.screen.min() + layout_.cardBorder - shape.min();
  const Vec2 high = layout_.screen.max() - layout_.cardBorder - shape.max();
  const Vec2 asked =
      TargetsBox().center() + Direction(layout_.textAxis.value_or(placed.pointerAxis)) * layout_.textOffset;
  // On a screen too small for it, the card keeps to the middle of the room there is.
  const Vec2 clampLow = glm::min(low, (low + high) / 2.0f), clampHigh = glm::max(high, (low + high) / 2.0f);
  const Vec2 preferred = glm::clamp(asked, clampLow, clampHigh);

  const auto cost = [&](Vec2 middle) {
    const Rect card = Shifted(shape, middle);
    float covered = 4 * (Overlap(card, placed.window) + Overlap(card, placed.pointer));
    for (const Rect& target : layout_.targets) covered += 4 * Overlap(card, target);
    for (const Part& neighbour : layout_.neighbours) covered += Overlap(card, neighbour.box);
    return covered;
  };
  if (cost(preferred) <= kNothing) return preferred;
  Vec2 best = preferred;
  float bestCost = cost(preferred), bestDistance = 0;
  for (float x = clampLow.x; x <= clampHigh.x + 1e-4f; x += kCardStep) {
    for (float y = clampLow.y; y <= clampHigh.y + 1e-4f; y += kCardStep) {
      const Vec2 middle{x, y};
      const float covered = cost(middle), distance = glm::length(middle - preferred);
      if (covered < bestCost - kNothing || (covered < bestCost + kNothing && distance < bestDistance)) {
        best = middle;
        bestCost = covered;
        bestDistance = distance;
      }
    }
  }
  return best;
}

HintPlacement::Result HintPlacement::Place() const {
  Result result = PlacePointer(FitWindow());
  result.cardCenter = PlaceCard(result);
  result.card = Shifted(layout_.cardShape, result.cardCenter);
  return result;
}

std::vector<std::string> HintPlacement::Faults(const Result& result) const {
  std::vector<std::string> faults;
  const auto say = [&](std::string fault) { faults.push_back(std::move(fault)); };
  for (const auto& [drawn, what] : {std::pair(result.card, "the card"), std::pair(result.pointer, "the pointer")}) {
    // A pointer's tip may rest on the rim of what it points at.
    const float rim = std::string_view(what) == "the pointer" ? kTipOnRim : kTouch;
    for (std::size_t i = 0; i < layout_.targets.size(); ++i) {
      if (Meets(drawn, layout_.targets[i], rim)) say(fmt::format("{} covers target {}", what, i + 1));
    }
    for (const Part& neighbour : layout_.neighbours) {
      if (Meets(drawn, neighbour.box)) say(fmt::format("{} covers {}", what, neighbour.name));
    }
    for (const Part& part : layout_.ownParts) {
      if (Meets(drawn, part.box)) say(fmt::format("{} covers {}", what, part.name));
    }
    if (!Holds(layout_.screen, drawn)) say(fmt::format("{} leaves the screen", what));
  }
  if (Meets(result.card, result.window)) say("the card covers the window");
  if (Meets(result.card, result.pointer)) say("the card covers the pointer");
  const Vec2 back = -Direction(result.pointerAxis);
  if (DistanceTo(result.window, result.pointerTip) > kReach || !RayMeets(result.pointerTip, back, result.window)) {
    say("the pointer points past its window");
  }
  if (layout_.panel && !Holds(*layout_.panel, result.window)) say("the window reaches out of its panel");
  for (const Part& part : layout_.ownParts) {
    if (!Holds(result.window, part.box)) say(fmt::format("the window cuts {}", part.name));
  }
  for (const Part& neighbour : layout_.neighbours) {
    if (Meets(result.window, neighbour.box) && !Holds(result.window, neighbour.box)) {
      say(fmt::format("the window shows a part of {}", neighbour.name));
    }
  }
  return faults;
}

}  // namespace fk
