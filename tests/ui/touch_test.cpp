/*
 * Feeds mouse and finger input through the input manager and checks which touchable hears of it,
 * in what order, and what the widgets then show. The fixture's pads append their events to one
 * shared string, and Take reads and empties it, so an expectation covers just what came since the
 * last one. Helpers such as Press and MoveTo run the frame in which their input arrives;
 * Input::Push only queues, so several inputs can fall into one frame when a helper or Step
 * follows. Gestures, buttons, sliders, tabs and callbacks bound by name are driven along the same
 * path.
 */
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/interface_test.h"
#include "tests/support/threads_joining_event.h"
#include "ui/audio_player.h"
#include "ui/horizontal_slider_2d.h"
#include "ui/input_manager.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"
#include "ui/touch_gestures.h"

namespace fk {
namespace {

using testing::ElementsAre;

// Keeps the events of a test's pads in one string, so that the order between two pads is compared
// as well as the order within one.
class Touching : public InterfaceTest {
 protected:
  // A touchable of 2 by 2 units that notes what happens to it.
  TouchableSceneObject& Pad(std::string name, float x) {
    // Build returns the screen, while the touchable sits on the child that carries the name, so As
    // has to look below the screen itself. Each call builds another screen.
    auto& pad = Widget(Build([&](SceneObject& screen) {
                  TouchArea(screen, name, {2, 2}).At(x, 0);
                })).As<TouchableSceneObject>();
    // The inner lambda holds copies of name and what, because it runs long after Pad has returned.
    // The events string is reached through this, so the fixture has to outlive the callbacks.
    const auto note = [=, this](const char* what) { return [=, this] { events += name + "." + what + " "; }; };
    pad.onTouchDown = note("down");
    pad.onTouchUp = note("up");
    pad.onClick = note("click");
    pad.onDragStart = note("drag");
    pad.onDragEnd = note("drop");
    return pad;
  }
  // Hands out the events so far and leaves the string empty for the next expectation.
  std::string Take() { return std::exchange(events, {}); }

  std::string events;
};

TEST_F(Touching, AClickNeedsTheFingerToGoDownAndLiftOnTheSameTouchable) {
  Pad("a", -2);
  Pad("b", 2);
  Tap(PixelAt(-2, 0));
  // The click comes before the up, so a click handler runs while the touchable has not yet been
  // told of the lift.
  EXPECT_EQ(Take(), "a.down a.click a.up ");
  Press(PixelAt(-2, 0));
  MoveTo(PixelAt(2, 0));
  Release();
  // Sliding across raises up on the pad that is left and down on the one entered. Neither clicks:
  // a was not under the lift, and b got its down from a slide.
  EXPECT_EQ(Take(), "a.down a.up b.down b.up ");

  // Leaving and lifting within one frame still clicks.
  Press(PixelAt(-2, 0));
  // Queued without a frame of its own, so no frame sees the finger on b before the lift, and the
  // click still belongs to a.
  Input::Push(Input::MouseMove{PixelAt(2, 0)});
  Release();
  EXPECT_EQ(Take(), "a.down a.click a.up ");

  // No position is given, so the press lands where the mouse was last moved, on b. Down and lift
  // arrive in one frame, yet that frame reports just the down; click and up follow in the next.
  Input::Push(Input::MouseButton{true});
  Release();
  EXPECT_EQ(Take(), "b.down ");
  Step();
  EXPECT_EQ(Take(), "b.click b.up ");
}

TEST_F(Touching, GlobalEventsTellRealTouchesFromSlides) {
  Pad("a", 0);
  std::vector<std::string> heard;
  const auto note = [&](const char* what) {
    return [&heard, what](ITouchable* sender, TouchAndMouse touch) {
      // The two digits are touchWasReal and touchDownWasInThisElement, each printed as 0 or 1.
      heard.push_back(fmt::format("{} {} {:d}{:d}", what, sender ? "a" : "none", touch.touchWasReal,
                                  touch.touchDownWasInThisElement));
    };
  };
  InputManager::instance().onTouchBegan.Add(note("began"));
  InputManager::instance().onTouchEnded.Add(note("ended"));
  Press(PixelAt(5, 0));
  MoveTo(PixelAt(0, 0));
  Release();
  // The finger goes down beside the pad and slides onto it. The press is real and starts where it
  // is (11); leaving is no real lift (01); entering a is neither (00); the lift over a is real,
  // but the touch began elsewhere (10).
  EXPECT_THAT(heard, ElementsAre("began none 11", "ended none 01", "began a 00", "ended a 10"));
}

TEST_F(Touching, ThreadsJoinTheGlobalEventsWhileFingersTouch) {
  Pad("a", 0);
  InputManager& input = InputManager::instance();
  for (InputManager::GlobalEvent* event :
       {&input.onTouchBegan, &input.onTouchStationary, &input.onTouchMoved, &input.onTouchEnded}) {
    testing_threads::ExpectThreadsCanJoinWhileRaising(*event, [this] {
      // One callback serves whichever of the four events is being tested, so it has to raise them
      // all: the press begins, the idle frame is stationary, half a unit moves within the pad,
      // which reaches one unit from its middle, and the lift ends.
      Press(PixelAt(0, 0));
      Step();
      MoveTo(PixelAt(0.5f, 0));
      Release();
    });
  }
}

TEST_F(Touching, TheNearestAtTheLastSortWinsAndARemovedOneIsForgotten) {
  TouchableSceneObject& far = Pad("far", 0);
  TouchableSceneObject& near = Pad("near", 0);
  InputManager& input = InputManager::instance();
  near.object().SetLocalZ(-1);
  input.UpdateZSorting();
  // Now far is the nearer one, as a smaller z is closer, but without another sort the order found
  // before still decides.
  far.object().SetLocalZ(-2);
  EXPECT_EQ(input.getButtonForScreenPosition(PixelAt(0, 0)), &near);
  // Both pads cover this point, yet the list holds the winner alone.
  ASSERT_EQ(input.HittableTouchables().size(), 1u);
  EXPECT_EQ(input.HittableTouchables()[0].touchable, &near);

  Press(PixelAt(0, 0));
  // Destroyed under a resting finger, near sends no up. The finger then counts as sliding onto
  // far, which therefore gets down and up but no click.
  near.object().Destroy();
  Step(2);
  Release();
  EXPECT_EQ(Take(), "near.down far.down far.up ");
  // Leaving the layer takes the pad out of the search, though it still exists at the same place.
  far.object().layer = LayerNamed("Elsewhere");
  EXPECT_FALSE(input.getButtonForScreenPosition(PixelAt(0, 0)));
}

// Two squares that overlap in the middle of the screen, "a" red on the left and "b" blue on the right, each set up as a
// case asks; the builders would put "b" nearer, so a case sets the depths it needs. The finger goes to the one whose
// colour shows there; a picture that takes no touches lets it through.
TEST_F(Touching, WhatIsDrawnOnTopTakesTheTouch) {
  constexpr Color kLeft{1, 0, 0, 1};
  constexpr Color kRight{0, 0, 1, 1};
  const auto square = [](SceneObject& screen, std::string name, Color color, float x) {
    const Widget picture = Picture(screen, std::move(name), "", Vec2(2, 2)).At(x, 0).Tint(color);
    // A white sprite lets the tint come out unchanged, so the pixel read back later tells which
    // square is on top.
    picture.As<SpriteRenderer>().sprite = WhiteSprite();
    return picture;
  };
  const auto a = [&](SceneObject& screen) { return square(screen, "a", kLeft, -0.5f); };
  const auto b = [&](SceneObject& screen) { return square(screen, "b", kRight, 0.5f); };
  const struct {
    const char* what;
    std::function<void(SceneObject&)> build;
    // Kept apart from the colour, because the touched object need not be the visible one: in the
    // last two cases b is seen and a is touched.
    const char* touched;
    Color shown;
  } cases[] = {
      {"at one depth, the later made",
       [&](SceneObject& screen) {
         a(screen).BlockTouches().Z(0);
         b(screen).BlockTouches().Z(0);
       },
       "b", kRight},
      {"a higher sorting order, made first and farther",
       [&](SceneObject& screen) {
         // Sorting order outranks depth: b is made later and nearer at -1, but order 1 still puts
         // a on top.
         a(screen).BlockTouches().As<SpriteRenderer>().sortingOrder = 1;
         b(screen).BlockTouches().Z(-1);
       },
       "a", kLeft},
      {"a sorting layer in front, made first and farther",
       [&](SceneObject& screen) {
         a(screen).BlockTouches().SortingLayer(theme::kDialogsSorting);
         b(screen).BlockTouches().Z(-1);
       },
       "a", kLeft},
      {"nearer, made first",
       [&](SceneObject& screen) {
         const Widget first = a(screen).BlockTouches();
         b(screen).BlockTouches();
         first.Z(-1);
       },
       "a", kLeft},
      {"a button under a picture at one depth that blocks touches",
       [&](SceneObject& screen) {
         a(screen).OnClick({}).Z(0);
         b(screen).BlockTouches().Z(0);
       },
       "b", kRight},
      {"a button under a picture that lets touches through",
       [&](SceneObject& screen) {
         a(screen).OnClick({});
         b(screen);
       },
       "a", kRight},
      {"an area that draws nothing, on the sorting layer of its group, under a later and nearer picture",
       [&](SceneObject& screen) {
         // The area has no renderer to carry a sorting layer, so that of the group above it has to
         // count.
         const Widget group = Group(screen, "Group").SortingLayer(theme::kDialogsSorting);
         TouchArea(group, "a", {2, 2}).At(-0.5f, 0);
         b(screen).BlockTouches().Z(-1);
       },
       "a", kRight},
  };
  for (const auto& test : cases) {
    SceneObject& screen = Build(test.build);
    // The squares are 2 wide and centred at -0.5 and 0.5, so they share the strip from -0.5 to
    // 0.5, and the middle of the screen lies in both.
    const Vec2 middle = PixelAt(0, 0);
    const Image picture = CaptureScreen();
    const Color32 shown = picture.at(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_EQ(shown, Color32::Of(test.shown)) << test.what;
    const auto* touched =
        dynamic_cast<TouchableSceneObject*>(InputManager::instance().getButtonForScreenPosition(middle));
    // Ends the test on a miss, since the next line reads through the pointer.
    ASSERT_TRUE(touched) << test.what;
    EXPECT_EQ(touched->object().name, test.touched) << test.what;
    // The old squares must be gone before the next case puts its own in the same place.
    screen.Destroy();
    Step();
  }
}

TEST_F(Touching, ADragBeginsBeyondItsThresholdAndTakesTheClickAway) {
  Pad("a", 0).sendDragEvents = true;
  // The threshold lies between these distances in pixels: 44 still gives a click, while 46 gives
  // drag and drop with no click. The drop comes before the up.
  for (const float pixels : {44.0f, 46.0f}) {
    Press(PixelAt(0, 0));
    MoveTo(PixelAt(0, 0) + Vec2(pixels, 0));
    Release();
  }
  EXPECT_EQ(Take(), "a.down a.click a.up a.down a.drag a.drop a.up ");
}

TEST_F(Touching, TwoQuickTapsAreADoubleClick) {
  int doubleClicks = 0;
  Pad("a", 0).onDoubleClick = [&] { ++doubleClicks; };
  // Each pause precedes a tap. The first tap has no partner, 0.9 s is too long, and 0.4 s makes a
  // pair. The tap 0.1 s later adds nothing, because the tap before it is already used up by that
  // pair.
  for (const auto& [pause, expected] : {std::pair(0.0, 0), {0.9, 0}, {0.4, 1}, {0.1, 1}}) {
    StepSeconds(pause);
    Tap(PixelAt(0, 0));
    EXPECT_EQ(doubleClicks, expected) << pause;
  }
}

TEST_F(Touching, RecognisesGestures) {
  using enum GestureType;
  std::vector<Gesture> seen;
  Ref<TouchGestures> gestures;
  Build([&](SceneObject& screen) {
    gestures = TouchArea(screen, "Pad", {16, 9})->Add<TouchGestures>();
    // Within this test Tap is the gesture type: the using enum above hides the fixture's helper of
    // that name.
    gestures->trackingMask = Swipe | DoubleSwipe | TrippleSwipe | Pinch | Tap;
    gestures->onGesture = [&](TouchGestures*, Gesture gesture) { seen.push_back(gesture); };
  });
  // Plays one stroke with as many fingers as there are moves. The fingers of a phase are queued
  // together and share one frame, the hold comes between touching down and moving, and the lift
  // happens where the move ended.
  const auto perform = [&](const std::vector<Vec2>& moves, double holdSeconds) {
    seen.clear();
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
      for (int finger = 0; finger < std::ssize(moves); ++finger) {
        // Fingers start 300 pixels apart: 500, 800, 1100. A move of -600 takes the second from 800
        // to 200.
        Input::Push(Touch{finger, phase,
                          Vec2(500 + 300 * finger, 400) + (phase == TouchPhase::Began ? Vec2() : moves[finger])});
      }
      Step();
      if (phase == TouchPhase::Began) StepSeconds(holdSeconds);
    }
  };
  // The last number is the expected x of the gesture's direction. For two fingers swiping it is
  // their mean, (-400 - 600) / 2 = -500. For a pinch it is the second finger's move less the
  // first's: 200 - (-200) = 400 when they part and -200 - 200 = -400 when they close. A diagonal
  // swipe is still a swipe, but its direction is Other.
  const std::tuple<std::vector<Vec2>, GestureType, SwipeDirection, float> cases[] = {
      {{{0, 0}}, Tap, SwipeDirection::Other, 0},
      {{{480, 0}}, Swipe, SwipeDirection::Right, 480},
      {{{300, 300}}, Swipe, SwipeDirection::Other, 300},
      {{{-400, 0}, {-600, 0}}, DoubleSwipe, SwipeDirection::Left, -500},
      {{{0, 300}, {0, 300}, {0, 300}}, TrippleSwipe, SwipeDirection::Up, 0},
      {{{-200, 0}, {200, 0}}, Pinch, SwipeDirection::Other, 400},
      {{{200, 0}, {-200, 0}}, Pinch, SwipeDirection::Other, -400},
  };
  for (const auto& [moves, type, direction, x] : cases) {
    perform(moves, 0);
    // Exactly one, so a swipe of two fingers must not report a swipe for each finger as well.
    ASSERT_EQ(seen.size(), 1u) << x;
    EXPECT_EQ(std::tuple(seen[0].type, seen[0].swipeDetectedDirection), std::tuple(type, direction));
    EXPECT_NEAR(seen[0].direction.x, x, 0.01f);
  }
  // Held for 0.3 s without moving, the finger is too late for a tap and has made no swipe.
  perform({{0, 0}}, 0.3);
  EXPECT_TRUE(seen.empty());

  // A swipe of one finger and a tap of another, unless the swipe makes the recogniser let go of every finger.
  for (const bool trackMultiple : {true, false}) {
    gestures->trackMultiple = trackMultiple;
    perform({{480, 0}, {0, 0}}, 0);
    ASSERT_EQ(seen.size(), trackMultiple ? 2u : 1u);
    EXPECT_EQ(seen[0].type, Swipe);
  }
}

TEST_F(Touching, AButtonSinksAndSoundsUnlessItIsSwitchedOff) {
  int clicks = 0;
  const Widget widget = Build([&](SceneObject& screen) {
    screen.Add<AudioPlayer>().AddSound("Audio/Effects/ButtonClick");
    Button(screen, "Go", theme::kConfirm).Caption("OK").Sound("Audio/Effects/ButtonClick").OnClick([&] { ++clicks; });
  });
  auto& button = widget.As<GUIButton2D>();
  const auto look = [&] { return button.object().Get<SpriteRenderer>()->sprite->name; };
  // The resting height, read before the press, against which sinking and coming back are measured.
  const float captionY = widget.Part("Caption")->position().y;

  Press(PixelAt(0, 0));
  EXPECT_EQ(look(), "UI/Buttons/green_down");
  EXPECT_LT(widget.Part("Caption")->position().y, captionY);
  Release();
  EXPECT_EQ(look(), "UI/Buttons/green");
  EXPECT_FLOAT_EQ(widget.Part("Caption")->position().y, captionY);

  // A selected button keeps its down sprite after the finger has lifted, and still takes clicks.
  button.SetSelected(true);
  Tap(PixelAt(0, 0));
  EXPECT_EQ(look(), "UI/Buttons/green_down");
  button.SetSelected(false);
  button.SetInteractable(false);
  Tap(PixelAt(0, 0));
  EXPECT_EQ(look(), "UI/Buttons/grey");
  // One click from the press and lift, one from the tap while selected. The tap on the switched
  // off button adds neither a click nor a sound.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(PlayedSounds().size(), 2u);
}

TEST_F(Touching, AButtonChangesItsLookOnlyWhenItsStateChangesAndItsLayersFollow) {
  Ref<GUIButton2D_SecondLayer> button;
  Ref<SpriteCut> gauge;
  Build([&](SceneObject& screen) {
    const Widget widget = Button<GUIButton2D_SecondLayer>(screen, "Go", theme::kPlain).Into(button);
    // With no down sprite and no down tint, the button's own face stays the same in both states,
    // and the second layer alone shows the change.
    button->downSprite = nullptr;
    button->downTint.reset();
    gauge = Bar(widget.Part("Face"), "Gauge", {2, 0.5f});
    button->secondLayer = gauge->object().Get<SpriteRenderer>();
    // The left half of a sheet, so that the cut has to be told where the sprite lies.
    const std::shared_ptr<Texture> sheet = LoadSprite(theme::kRedFill)->texture();
    button->secondLayerDownSprite =
        std::make_shared<Sprite>(sheet, Rect{0, 0, sheet->width() / 2.0f, static_cast<float>(sheet->height())});
  });
  const auto look = [&] { return button->object().Get<SpriteRenderer>()->sprite->name; };
  const std::shared_ptr<Sprite> layerUp = button->secondLayer->sprite;
  // Whether the cut shader is told where in its sheet the layer's sprite now lies.
  const auto cutFitsTheSprite = [&] {
    const SpriteRenderer& layer = *button->secondLayer;
    const Vec2 sheet(layer.sprite->texture()->width(), layer.sprite->texture()->height());
    const Material& material = *layer.sharedMaterial();
    const Vec2 low(material.GetFloat("_SpriteInSheetMinX"), material.GetFloat("_SpriteInSheetMinY"));
    const Vec2 high(material.GetFloat("_SpriteInSheetMaxX"), material.GetFloat("_SpriteInSheetMaxY"));
    // The shader gets the corners as fractions of the sheet, so multiplied by its size they must
    // give the sprite's rectangle in pixels. For the half sheet the far corner is (0.5, 1), which
    // gives (width / 2, height).
    return glm::distance(low * sheet, layer.sprite->rect().min()) +
               glm::distance(high * sheet, layer.sprite->rect().max()) <
           0.01f;
  };

  button->SetSelected(true);
  EXPECT_EQ(look(), "UI/Buttons/purple");
  EXPECT_EQ(button->secondLayer->sprite, button->secondLayerDownSprite);
  EXPECT_TRUE(cutFitsTheSprite());
  // Lifting the finger must not put the up sprite back while the button is selected.
  Tap(PixelAt(0, 0));
  EXPECT_EQ(button->secondLayer->sprite, button->secondLayerDownSprite);

  // Code that changes the look stays until the state really changes.
  button->object().Get<SpriteRenderer>()->sprite = LoadSprite("UI/Buttons/grey");
  button->SetSelected(true);
  EXPECT_EQ(look(), "UI/Buttons/grey");
  button->SetSelected(false);
  // A real change writes the face again, even though this button's two states share one sprite, so
  // the grey is gone.
  EXPECT_EQ(look(), "UI/Buttons/purple");
  EXPECT_EQ(button->secondLayer->sprite, layerUp);
  EXPECT_TRUE(cutFitsTheSprite());
}

TEST_F(Touching, ShiftedTextsComeBackToTheirOwnPlaces) {
  Ref<GUIButton2D_TextShift> button;
  Build([&](SceneObject& screen) {
    const Widget widget = Button(screen, "Go", theme::kPlain).Caption("OK").Into(button);
    button->bottomTextLayer = Label(widget.Part("Face"), "Shadow", theme::kBody, {1, 1}).At(0, -0.2f);
    button->downStateTextShift = {0, -0.05f, 0};
    button->bottomTextLayerDownColor = kBlack;
  });
  button->SetSelected(true);
  // In the down state the lower text sits at the shift itself, -0.05, and not at its own -0.2 plus
  // the shift. Its own place therefore has to be remembered for the way back.
  EXPECT_FLOAT_EQ(button->bottomTextLayer->object().localPosition().y, -0.05f);
  EXPECT_EQ(button->bottomTextLayer->color(), kBlack);
  button->SetSelected(false);
  EXPECT_FLOAT_EQ(button->bottomTextLayer->object().localPosition().y, -0.2f);
}

TEST_F(Touching, TheSliderStopsAtItsEndAndFollowsAgain) {
  auto& slider = Widget(Build([](SceneObject& screen) { Slider(screen, "Volume", 4.4f); })).As<HorizontalSlider2D>();
  std::vector<float> values;
  slider.onChangeFromSlide = [&](float value) { values.push_back(std::round(value * 100)); };
  // A value above 1 is held to 1, which puts the knob at its right end, x = 2. Setting it from
  // code does not call onChangeFromSlide.
  slider.SetSliderValue(1.5f);
  Press(PixelAt(2, 0) + Vec2(1, 0));
  for (const Vec2& to : {Vec2(2, 0), Vec2(-6, 2), Vec2(1, -2)}) MoveTo(PixelAt(to.x, to.y));
  Release();
  // The knob runs from -2 to 2, so the value is (x + 2) / 4. The finger at -6 pins it to 0; back
  // at 1 it gives 3 / 4 at once, with no overshoot to make up for. The first move, of one pixel,
  // reports nothing.
  EXPECT_THAT(values, ElementsAre(0, 75, 75));
  EXPECT_NEAR(slider.elementSprite->localPosition().x, 1, 0.001f);
  // The finger ended below the slider, which kept following it all the same.
  EXPECT_FALSE(slider.hitTest(PixelAt(1, -2)));
}

TEST_F(Touching, AFingerAcrossTheScreenMovesTheSliderSixteenUnitsAtEveryShape) {
  auto& slider = Widget(Build([](SceneObject& screen) { Slider(screen, "Volume", 4.4f); })).As<HorizontalSlider2D>();
  // 16:9, 4:3, and 20:9, whose view is 20 units wide: there the knob lags behind the finger.
  for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(1600, 720)}) {
    Resize(width, height);
    slider.SetSliderValue(0);
    // One unit beside the knob, which stands at -2: the knob moves by the finger's travel and does
    // not jump to the finger.
    const Vec2 from = PixelAt(-1, 0);
    Press(from + Vec2(1, 0));
    // This pixel only starts the slide, and travel counts from here. Were it counted, the knob
    // would be off by 16 / 1280 = 0.0125 units, more than the tolerance.
    MoveTo(from);
    MoveTo(from + Vec2(static_cast<float>(width) / 8, 0));
    Release();
    // An eighth of the width is 160 pixels at 1280 and 200 at 1600, and both take the knob 2
    // units, from -2 to 0. At 20:9 the finger itself crosses 2.5 units.
    EXPECT_NEAR(slider.elementSprite->localPosition().x, -2 + 16.0f / 8, 0.001f) << width << "x" << height;
  }
}

struct Listener : Component, IBindable {
  std::vector<int> tabs;

  void TabChanged(int tab) { tabs.push_back(tab); }
  // A binding finds the method through this table, by its text name. A name that is not listed,
  // such as Other further down, cannot be bound.
  void ListMembers(MemberTable& members) override { members.AddMethod("TabChanged", this, &Listener::TabChanged); }
};

TEST_F(Touching, TabsBoundByNameReportOnlyChanges) {
  const Widget screen = Build([](SceneObject& root) {
    TabBar(root, "Tabs", {{"A", "YES"}, {"B", "NO"}}).Bind("onTabChange", root.Add<Listener>(), "TabChanged");
  });
  // The first tab is active at the start, so B reports 1, the second B reports nothing, and A
  // reports 0.
  for (const char* tab : {"B", "B", "A"}) Tap(PixelOf(screen.Part(tab)));
  EXPECT_THAT(screen.As<Listener>().tabs, ElementsAre(1, 0));
  auto& tabs = screen.As<TabManager>();
  EXPECT_FALSE(tabs.tabs[1]->selected());
  tabs.DeactivateTabs();
  EXPECT_EQ(tabs.currentTabId(), -1);
}

TEST_F(Touching, ABindingThatCannotBeMadeSaysWhy) {
  TouchableSceneObject& pad = Pad("a", 0);
  auto& listener = NewObject("Ear").Add<Listener>();
  // The misspelt name has to stay: the lookup must fail and log the path of the object it
  // searched.
  BindByName(pad, "onClik", listener, "TabChanged");
  EXPECT_TRUE(Logged("Property/field not found: /Screen/a>TouchableSceneObject.onClik"));
  BindByName(pad, "onClick", listener, "Other");
  EXPECT_TRUE(Logged("Method not found: /Ear>Listener.Other(...);   Assigning to: /Screen/a>"));
  // Both names exist here, but TabChanged wants an int and a click passes none, so the types do
  // not fit.
  BindByName(pad, "onClick", listener, "TabChanged");
  EXPECT_TRUE(Logged("Creating delegate failed: /Ear>Listener.TabChanged(...)"));
  // The failed bindings must leave the pad's own click callback in place.
  Tap(PixelAt(0, 0));
  EXPECT_EQ(Take(), "a.down a.click a.up ");
}

}  // namespace
}  // namespace fk
