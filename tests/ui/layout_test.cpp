/*
 * Builds small screens from widgets, then changes the window's shape, the clock or what is active,
 * and checks where things end up. The view is 16 by 9 units at 1600x900; a taller window adds its
 * extra height below the top edge, and anchors, growing panels and the background have to follow.
 * The Entrance tests slide a card to its place of rest and disturb it on the way, since the
 * tweener must hold on to that place while the card is moved or hidden.
 */
#include "engine/clock.h"
#include "tests/support/interface_test.h"
#include "ui/camera_2d_positioner.h"
#include "ui/input_manager.h"
#include "ui/sprite_widgets.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

using ScreenLayout = InterfaceTest;

TEST_F(ScreenLayout, AnchorsFollowTheEdgesAndTheBackgroundLeavesNoGap) {
  const Widget screen = Build([](SceneObject& root) {
    Background(root, "UI/Backgrounds/pattern");
    Group(root, "Corner").At(7, -4).Anchor(Edge::BottomRight);
    Group(root, "Middle").Anchor(Edge::Middle);
    GrowWithScreen(Panel(root, "Frame", {4, 4}));
  });
  // Each delta is half of what the view gains over 16 by 9 units: 1200x900 shows 16 by 12, hence
  // 1.5. The narrower 1250x1000 gains no more than that.
  const std::tuple<int, int, Vec2> shapes[] = {{1200, 900, {0, 1.5f}},
                                               {1600, 1000, {0, 0.5f}},
                                               {1250, 1000, {0, 1.5f}},
                                               {2100, 900, {2.5f, 0}},
                                               {1600, 900, {0, 0}}};
  for (const auto& [width, height, delta] : shapes) {
    SCOPED_TRACE(width);
    Resize(width, height);
    // The top edge stays put, so the bottom moves by twice the delta: at 1200x900 the corner goes
    // from -4 to -7, and the middle by 1.5.
    EXPECT_LT(glm::distance(Vec2(screen.Part("Corner")->position()), Vec2(7 + delta.x, -4 - 2 * delta.y)), 0.001f);
    EXPECT_NEAR(screen.Part("Middle")->position().y, -delta.y, 0.001f);
    const Bounds frame = screen.Part("Frame").As<Renderer>().bounds();
    EXPECT_NEAR(frame.max().y, 2, 0.001f);
    EXPECT_NEAR(frame.min().y, -2 - 2 * delta.y, 0.001f);

    const Bounds picture = screen.Part("Background").As<Renderer>().bounds();
    const Rect covered = Rect::Around(Vec2(picture.center), Vec2(picture.size));
    // Two opposite corners are enough, since view and picture are both upright rectangles.
    for (const float corner : {0.0f, 1.0f}) {
      EXPECT_TRUE(covered.Contains(Vec2(camera->ViewportToWorldPoint({corner, corner, 0}))));
    }
  }
}

TEST_F(ScreenLayout, WhatIsBuiltLaterIsInFrontAndADialogStaysInsideItsUnit) {
  const Widget dialog = Build([](SceneObject& root) {
    Widget(root).SortingLayer(theme::kDialogsSorting);
    const Widget window = Window(root, "Window", {9, 7}, "OK");
    List(window, "List", {6, 4}, [](SceneObject& object) {
      Button(Row(object.Add<ListItemInfo>(), {6, 1}), "Buy", theme::kPlain).Caption("OK");
    });
    CloseButton(window).At(0, -0.5f);
  });
  dialog.As<ListController>().InitializeList([] { return 9; });
  // The close button lies over the rows and was built after them, so it takes the touch.
  EXPECT_EQ(InputManager::instance().getButtonForScreenPosition(PixelAt(0, -0.5f)),
            &dialog.Part("Close").As<GUIButton2D>());
  for (const Renderer* renderer : dialog->GetAllInChildren<Renderer>()) {
    EXPECT_GT(renderer->object().position().z, -1);
    EXPECT_LT(renderer->object().position().z, 0);
    EXPECT_EQ(renderer->sortingLayerName(), "Dialogs") << renderer->object().Path();
  }
}

TEST_F(ScreenLayout, ASlicedSpriteTakesItsSizeByScaling) {
  const Widget screen = Build([](SceneObject& root) { SlicedPanel(root, "Paper", {3.6f, 1.8f}, theme::kPaper); });
  const auto& renderer = screen.As<SpriteRenderer>();
  EXPECT_NEAR(renderer.bounds().size.x, 3.6f, 0.001f);
  EXPECT_NEAR(renderer.ShaderValue("_ScaleY", 0), 2, 0.001f);
}

class Entrance : public InterfaceTest {
 protected:
  // Rests at (1, 2) and starts four units to the right, at (5, 2).
  SceneObject& card = Build([](SceneObject& root) { Widget(root).At(1, 2).Anchor(Edge::Bottom).SlideIn({4, 0}); });
  UIAppearTweener& tweener = *card.Get<UIAppearTweener>();

  Vec2 place() const { return Vec2(card.localPosition()); }
};

TEST_F(Entrance, PlaysOnEveryShowingButNotAfterABlink) {
  Step();
  EXPECT_EQ(place(), Vec2(5, 2));
  StepSeconds(0.1);
  // Hidden in flight, the card goes to its place at once. Shown again before a frame has passed,
  // it stays there; hidden for a frame, as further down, it plays anew.
  card.SetActive(false);
  EXPECT_EQ(place(), Vec2(1, 2));
  card.SetActive(true);
  Step();
  EXPECT_EQ(place(), Vec2(1, 2));

  card.SetActive(false);
  // Moved while hidden, the card takes x 0 as its new place and starts from 0 + 4.
  card.SetLocalX(0);
  Step();
  card.SetActive(true);
  Step();
  EXPECT_EQ(place(), Vec2(4, 2));
  StepSeconds(0.5);
  EXPECT_EQ(place(), Vec2(0, 2));
}

TEST_F(Entrance, NeverComesToRestInMidFlight) {
  StepSeconds(0.1);
  tweener.EnableTweens();
  StepSeconds(0.1);
  Resize(1200, 900);
  StepSeconds(0.5);
  // The bottom edge went down by 2 * 1.5 = 3 units, so y is 2 - 3 = -1. x is still 1, although the
  // tween was started again in mid-flight.
  EXPECT_LT(glm::distance(place(), Vec2(1, -1)), 0.001f);
}

TEST_F(Entrance, WaitsForTheMomentThatItWasGiven) {
  tweener.executeAutomatically = false;
  tweener.onlyStartTweenIfTime = Time::unscaled();
  StepSeconds(0.5);
  // The given moment is half a second past, so this call starts nothing, but it uses the condition
  // up: the next call starts the tween.
  tweener.EnableTweens();
  EXPECT_EQ(place(), Vec2(1, 2));
  tweener.EnableTweens();
  EXPECT_EQ(place(), Vec2(5, 2));
}

TEST_F(Entrance, PlaysWhileGameTimeStandsStill) {
  Time::SetScale(0);
  StepSeconds(0.5);
  EXPECT_EQ(place(), Vec2(1, 2));
}

TEST_F(ScreenLayout, AnXYTweenLeavesDepthToOthers) {
  SceneObject& dialog = NewObject("Dialog");
  Tween::Of(dialog, 0.2f).With(std::make_unique<Vector3XYTweenProperty>(dialog, "localPosition", Vec2(2, 3)));
  StepSeconds(0.1);
  dialog.SetLocalZ(-4);
  StepSeconds(0.2);
  EXPECT_EQ(dialog.localPosition(), Vec3(2, 3, -4));
}

}  // namespace
}  // namespace fk
