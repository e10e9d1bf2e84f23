/*
 * Feeds hand-built layouts to HintPlacement, with no scene or running game, and checks where it
 * puts a hint's pointer, card and window. A layout is built in steps: the shared measures, then
 * one target, then whatever the case changes. Place turns it into a result, and Faults says in
 * words what a result covers, cuts or leaves. The table test runs one after the other, while the
 * last test hands Faults a result that breaks its rules.
 */
#include "tutorial/hint_placement.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fk {
namespace {

using Layout = HintPlacement::Layout;

// A 16:9 screen of interface units, a card of the usual size with its next button astride the right edge, and an
// arrow a unit long.
Layout Screen() {
  // Rects are x, y, width and height with y growing upwards, so the screen runs from -8 to 8 and
  // from -4.5 to 4.5. The card's shape reaches 3.1 to the left of its origin but 3.5 to the right,
  // to take in the button.
  return {.screen = {-8, -4.5f, 16, 9},
          .pointerShape = {-0.5f, 0, 1, 1.35f},
          .cardShape = {-3.1f, -1.05f, 6.6f, 2.1f},
          .cardBorder = {0.5f, 0.15f}};
}

// An area step: the area is its target and its window.
Layout Area(Rect area, PointerAxis axis, float textOffset) {
  Layout layout = Screen();
  layout.targets = {area};
  layout.window = area;
  layout.pointerAxis = axis;
  layout.textOffset = textOffset;
  return layout;
}

// Takes the layout by value, so the change touches just the copy that is returned and a case fits
// into the table as one expression.
Layout With(Layout layout, const std::function<void(Layout&)>& change) {
  change(layout);
  return layout;
}

struct Case {
  const char* what;
  Layout layout;
  // The axis that the pointer should take.
  PointerAxis axis;
  // What the window should be, when the case is about the window.
  std::optional<Rect> window{};
};

// The windows follow from the numbers: an area from y -2 to 2.45 meets a text that begins at 2.2,
// so its window stops there and is 4.2 high, and an area that ends at x 1 grows to 1.3 to take in
// its arrow.
const Case kCases[] = {
    {"a hint with room keeps the axis it asks for", Area({-1, -1, 2, 1}, PointerAxis::Up, 3), PointerAxis::Up},
    {"a pointer that would leave the top of the screen points from below",
     Area({-1, 3.6f, 2, 0.7f}, PointerAxis::Up, 3), PointerAxis::Down},
    {"a slanting pointer that would leave the bottom keeps its slant from above",
     Area({-1, -4.3f, 2, 0.7f}, PointerAxis::DownRight, 3), PointerAxis::UpRight},
    {"a pointer that would lie on a neighbour turns to the nearest clear side, its mirror images first",
     With(Area({-1, -1, 2, 1}, PointerAxis::Up, 3),
          [](Layout& l) {
            // These lie above, right of and below the target, so the side asked for and its mirror
            // image are both taken, and of the four straight sides just the left is free.
            l.neighbours = {{{-1.5f, 0.1f, 3, 1.2f}, "a stat's name"},
                            {{1.1f, -0.6f, 1, 1.4f}, "a button"},
                            {{-1, -2.6f, 2, 1.4f}, "a caption below"}};
          }),
     PointerAxis::Left},
    {"a card whose place is taken goes where it covers nothing",
     With(Area({-6, -3, 2, 1}, PointerAxis::Right, 4),
          [](Layout& l) { l.neighbours = {{{-1.5f, -4, 3, 1.2f}, "the cookie button"}}; }),
     PointerAxis::Right},
    {"a window larger than its panel keeps within it",
     With(Area({-1, -2, 6, 4}, PointerAxis::Left, 5), [](Layout& l) { l.panel = Rect{-0.8f, -1.9f, 5.7f, 3.7f}; }),
     PointerAxis::Left, Rect{-0.8f, -1.9f, 5.7f, 3.7f}},
    {"a window shows its own arrows whole",
     With(Area({-1, -1, 2, 1}, PointerAxis::Down, 4),
          [](Layout& l) { l.ownParts = {{{0.7f, -0.9f, 0.6f, 0.6f}, "+"}}; }),
     PointerAxis::Down, Rect{-1, -1, 2.3f, 1}},
    {"a window that would show a part of a neighbour's text leaves it out",
     With(Area({-2.5f, -2, 5, 4.45f}, PointerAxis::Down, 4),
          [](Layout& l) { l.neighbours = {{{-1.5f, 2.2f, 3, 0.6f}, "Who starts?"}}; }),
     PointerAxis::Down, Rect{-2.5f, -2, 5, 4.2f}},
};

TEST(HintPlacement, PlacesPointerCardAndWindowWhereTheyCoverNothing) {
  for (const Case& test : kCases) {
    const HintPlacement placement(test.layout);
    const HintPlacement::Result result = placement.Place();
    EXPECT_EQ(result.pointerAxis, test.axis) << test.what;
    EXPECT_EQ(placement.Faults(result), std::vector<std::string>()) << test.what;
    if (test.window) {
      EXPECT_NEAR(result.window.x, test.window->x, 1e-4f) << test.what;
      EXPECT_NEAR(result.window.y, test.window->y, 1e-4f) << test.what;
      EXPECT_NEAR(result.window.width, test.window->width, 1e-4f) << test.what;
      EXPECT_NEAR(result.window.height, test.window->height, 1e-4f) << test.what;
    }
  }
}

// A step that asks for its pointer nearer than the rim gets its tip resting on the rim.
TEST(HintPlacement, PutsThePointersTipOnTheRimOfItsTargetAndTheCardWhereTheStepAsks) {
  const Layout layout = Area({-1, -1, 2, 1}, PointerAxis::Up, 3);
  const HintPlacement::Result result = HintPlacement(layout).Place();
  // The area's top edge is at y 0 and its centre at (0, -0.5). The tip is measured from that edge,
  // but the card from the centre: -0.5 and the text offset of 3 give 2.5.
  EXPECT_NEAR(result.pointerTip.x, 0, 1e-4f);
  EXPECT_NEAR(result.pointerTip.y, -HintPlacement::kTipOnRim, 1e-4f);
  EXPECT_NEAR(result.cardCenter.x, 0, 1e-4f);
  EXPECT_NEAR(result.cardCenter.y, 2.5f, 1e-4f);
}

TEST(HintPlacement, KeepsTheCardOnScreenWithItsNextButton) {
  const Layout layout = Area({5, -1, 2, 1}, PointerAxis::Up, 3);
  const HintPlacement::Result result = HintPlacement(layout).Place();
  // Centred over the target at x 6, the card would reach 9.5. It is held at the screen's edge of 8
  // less the border of 0.5.
  EXPECT_NEAR(result.card.max().x, 7.5f, 1e-4f);
}

// What the checks find in a layout that was placed by hand.
TEST(HintPlacement, SaysWhatABadLayoutCovers) {
  const Layout layout = With(Area({-1, -1, 2, 1}, PointerAxis::Up, 3), [](Layout& l) {
    l.neighbours = {{{2, 2, 1, 1}, "Attack"}, {{0.2f, 0.5f, 1, 0.3f}, "physical"}, {{0.9f, -0.6f, 1, 0.3f}, "damage"}};
    l.panel = Rect{-1.2f, -1.2f, 2.4f, 1.4f};
    l.ownParts = {{{0.9f, -1.1f, 0.3f, 0.3f}, "+"}};
  });
  const HintPlacement placement(layout);
  // The card ends at x 8.1 on a screen that ends at 8, the tip is 0.1 above the window's top, and
  // the window starts 0.1 left of its panel. Its right edge at 1.1 runs through both the "+" and
  // "damage".
  const HintPlacement::Result bad{.pointerAxis = PointerAxis::Down,
                                  .pointerTip = {0, 0.1f},
                                  .pointer = {-0.5f, 0.1f, 1, 1.35f},
                                  .card = {1.5f, 1.5f, 6.6f, 2.1f},
                                  .window = {-1.3f, -1, 2.4f, 1}};
  // The lists are compared element by element, so the order in which Faults reports is part of
  // what is checked.
  const std::vector<std::string> expected = {"the card covers Attack",
                                             "the card leaves the screen",
                                             "the pointer covers physical",
                                             "the pointer points past its window",
                                             "the window reaches out of its panel",
                                             "the window cuts +",
                                             "the window shows a part of damage"};
  EXPECT_EQ(placement.Faults(bad), expected);
}

}  // namespace
}  // namespace fk
