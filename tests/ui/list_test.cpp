/*
 * Scrolls, drags and taps a list of counting rows, then checks its "new" badges and its scrollbar
 * on their own. The list asks a callback for its number of rows, keeps the row objects it has
 * made, and fills a row when it comes into view. The scrollbar's value is the scroll position in
 * units, and as rows are one unit high it is also the number of rows scrolled past. A drag puts up
 * an object named "ListScrollCatcher", whose absence tells the tests that the drag is over.
 */
#include "engine/render/particle_system.h"
#include "tests/support/interface_test.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/scrollbar_2d.h"
#include "ui/tab_manager.h"

namespace fk {
namespace {

// Counts the calls that the list makes on a row, so that a test can tell one filling from two.
struct CountingRow : ListItemInfo {
  int initialised = 0;
  int filled = 0;
  int seen = 0;

  void InitializeItem() override { ++initialised; }
  void UpdateItemContent() override { ++filled; }
  void DisableNewAttribute() override { ++seen; }
};

// A window from y 3 down to -3, with rows one unit high that have a button on the right.
class ScrollingList : public InterfaceTest {
 protected:
  ScrollingList() {
    screen = Build([this](SceneObject& root) {
      list = List(root, "List", {8, 6}, [this](SceneObject& object) {
               auto& row = object.Add<CountingRow>();
               Button(Row(row, {8, 0.9f}), "Buy", theme::kPlain, {2, 0.9f}).At(3, 0).OnClick([this] { ++clicks; });
               row._minimumItemHeight = 1;
             }).At(0, 3);
      list->listBotBorder = Group(*list->listSceneObject, "Border");
    });
    // The number is read from the fixture again at an update, so a test sets count and then calls
    // UpdateList. Clicks on the list and on its buttons share one counter: 0 means that neither
    // was hit.
    list->InitializeList([this] { return count; }, [this] { ++clicks; });
  }

  CountingRow& RowAt(int index) { return dynamic_cast<CountingRow&>(*list->listItems().at(index)); }
  float scroll() const { return list->scrollbar->currentValue(); }
  // Drags one unit up, and moves on by so many pixels in the frame of the release.
  void Flick(float lastPixels, float x = 0) {
    Press(PixelAt(x, 0.2f));
    for (const float y : {0.8f, 1.0f, 1.2f}) MoveTo(PixelAt(x, y));
    Input::Push(Input::MouseMove{PixelAt(x, 1.2f) + Vec2(0, lastPixels)});
    Release();
  }

  Ref<SceneObject> screen;
  Ref<ListController> list;
  int count = 40;
  int clicks = 0;
};

TEST_F(ScrollingList, FillsRowsOnceWhenTheyComeIntoViewAndMarksThemSeenLater) {
  EXPECT_EQ(RowAt(0).filled, 1);
  EXPECT_EQ(RowAt(30).filled, 0);
  // Six rows fit the window, so row 30 is in view at 28 and at 29, yet it is filled once. The jump
  // passes over row 15, which stays untouched.
  list->scrollbar->SetCurrentValue(28);
  list->scrollbar->SetCurrentValue(29);
  EXPECT_EQ(RowAt(30).filled, 1);
  // A row counts as seen after three seconds in view: not yet at 2.9, but at 3.1.
  StepSeconds(2.9);
  EXPECT_EQ(RowAt(30).seen, 0);
  StepSeconds(0.2);
  EXPECT_EQ(RowAt(30).seen, 1);
  EXPECT_EQ(RowAt(15).filled + RowAt(15).seen, 0);
}

TEST_F(ScrollingList, FillsTheRowsOfAListThatSlidesIn) {
  screen->SetLocalX(40);
  // With the list this far to the side no row is in view, so the update leaves even the first one
  // unfilled until the list is back.
  list->UpdateList();
  EXPECT_FALSE(RowAt(0).wasInitiallyUpdated);
  screen->SetLocalX(0);
  Step();
  EXPECT_TRUE(RowAt(0).wasInitiallyUpdated);
}

TEST_F(ScrollingList, ReusesItsRowsAndPlacesTheBorderUnderTheLastShown) {
  // Fewer rows than the 40 already made, then none, then one more than ever before. Surplus rows
  // are switched off and kept, so the list ends with 41 row objects, each of the two checked below
  // initialised once.
  for (const int shown : {3, 0, 41}) {
    count = shown;
    list->UpdateList();
    EXPECT_FLOAT_EQ(list->listBotBorder->localPosition().y, -shown);
    EXPECT_EQ(RowAt(3).object().activeSelf(), shown > 3);
    EXPECT_EQ(list->scrollbar->object().activeSelf(), shown > 6);
  }
  EXPECT_EQ(list->listItems().size(), 41u);
  EXPECT_EQ(RowAt(0).initialised + RowAt(40).initialised, 2);
}

TEST_F(ScrollingList, ScrollsToARowWithinItsRange) {
  list->topBorderHeight = 0.5f;
  // Row 7 lies at 0.5 + 7 = 7.5, and -1 keeps the scroll where it is. Row 0 goes to 0, which shows
  // the top border too, and 99, beyond the last row, ends at 0.5. Row 39 would be at 39.5, but the
  // content of 40.5 units less the window of 6 allows 34.5.
  for (const auto& [item, expected] : {std::pair(7, 7.5f), {-1, 7.5f}, {0, 0}, {99, 0.5f}, {39, 34.5f}}) {
    list->UpdateList(item);
    EXPECT_FLOAT_EQ(list->listSceneObject->localPosition().y, expected) << item;
  }
  const Bounds thumbEnd = list->scrollbar->object().FindChild("Element id: 5")->Get<Renderer>()->bounds();
  EXPECT_NEAR(thumbEnd.min().y, -3, 0.001f);
}

TEST_F(ScrollingList, FollowsADragWithoutClickingAndGlidesOnlyAfterAFlick) {
  Flick(5);
  StepSeconds(0.5);
  // The drag from 0.2 to 1.2 scrolls by one unit, and the five pixels at the release are too few
  // for a glide.
  EXPECT_NEAR(scroll(), 1, 0.001f);
  EXPECT_FALSE(FindObject("ListScrollCatcher"));

  // At x 3 the finger goes down where the rows have their buttons, and still no click is counted
  // below.
  Flick(100, 3);
  EXPECT_NEAR(list->dragEndedSpeed(), 4000, 40);
  StepSeconds(1.5);
  // The glide ends at the last row: 40 rows less the 6 in view.
  EXPECT_FLOAT_EQ(scroll(), 34);
  EXPECT_EQ(list->dragEndedSpeed(), 0);
  EXPECT_EQ(clicks, 0);

  Input::Push(Input::Wheel{2});
  Step();
  EXPECT_FLOAT_EQ(scroll(), 32);
}

TEST_F(ScrollingList, TakesClicksOnlyInsideItsWindowWhichGrowsWithTheScreen) {
  Tap(PixelAt(0, -2.5f));
  Tap(PixelAt(0, -3.5f));
  EXPECT_EQ(clicks, 1);
  Resize(1200, 900);
  Tap(PixelAt(0, -5.5f));
  EXPECT_EQ(clicks, 2);
  // The window grew by 3 units to 9, which leaves 40 - 9 = 31 to scroll.
  EXPECT_FLOAT_EQ(list->scrollbar->maxValue(), 31);
}

TEST_F(ScrollingList, LeavesNothingBehindWhenRemovedInMidDrag) {
  Press(PixelAt(0, 0.2f));
  MoveTo(PixelAt(0, 0.8f));
  ASSERT_TRUE(FindObject("ListScrollCatcher"));
  screen->Destroy();
  Step(2);
  EXPECT_FALSE(FindObject("ListScrollCatcher"));
  Release();
  // Longer than the three seconds after which rows are marked seen, so a call still pending for a
  // destroyed row would come now.
  StepSeconds(4);
}

// As when a hint comes up over the list while the player drags it, and the finger is lifted over the hint's blocker.
TEST_F(ScrollingList, EndsADragWhoseFingerIsLiftedOverWhatCameUpOverIt) {
  Press(PixelAt(0, 0.2f));
  MoveTo(PixelAt(0, 0.8f));
  ASSERT_TRUE(FindObject("ListScrollCatcher"));
  const Ref<SceneObject> cover = Build([](SceneObject& root) {
    Widget(root).SortingLayer(theme::kDialogsSorting);
    TouchArea(root, "Blocker", {16, 9});
  });
  Step();
  Release();
  Step(2);
  EXPECT_FALSE(FindObject("ListScrollCatcher"));

  cover->Destroy();
  Step(2);
  // The list takes input again once the cover is gone, and the drag itself added no click.
  Tap(PixelAt(3, -2.5f));
  EXPECT_EQ(clicks, 1);
}

using NewBadges = InterfaceTest;

TEST_F(NewBadges, PopUpOnceAndGoWithTheLastNewItem) {
  const Widget screen = Build([](SceneObject& root) { TabBar(root, "Tabs", {{"A", "OK"}}); });
  std::vector<int> newIds{4};
  auto& attribute = screen.As<TabAttributeManager>();
  auto& badge = screen.As<NewDiscoveredItemAnimatorHandler>();
  const SceneObject& mark = screen.Part("Mark");
  // Without the trailing return type the lambda would return a copy of the list instead of the
  // list itself.
  attribute.newItems = [&]() -> auto& { return newIds; };
  attribute.SetAttributeVisibility();
  // The pop waits: after 0.4 seconds the mark still has no size, and after 0.8 it is past its full
  // size, with particles.
  StepSeconds(0.4);
  EXPECT_EQ(mark.localScale().x, 0);
  StepSeconds(0.4);
  EXPECT_GT(mark.localScale().x, 1);
  EXPECT_TRUE(FindComponent<ParticleSystem>());

  attribute.MarkSeen(4);
  attribute.SetAttributeVisibility();
  EXPECT_FALSE(mark.activeInHierarchy());
  // Shown again, the mark is at full size at once, with neither particles nor flash.
  badge.SetActiveAndRestoreInitialState(true);
  Step();
  EXPECT_GE(mark.localScale().x, 1);
  EXPECT_FALSE(FindComponent<ParticleSystem>());
  EXPECT_EQ(badge.flashOverlay->color.a, 0);

  // Switching it off through the handler arms the pop again, so the next showing starts from scale
  // 0.
  badge.SetActiveAndRestoreInitialState(false);
  badge.SetActiveAndRestoreInitialState(true);
  Step();
  EXPECT_EQ(mark.localScale().x, 0);
}

using Scrollbars = InterfaceTest;

TEST_F(Scrollbars, KeepTheValueInRangeAndShortenTheThumbAsTheRangeGrows) {
  auto& bar = Widget(Build([](SceneObject& root) { Scrollbar(root, "Bar", 6); })).As<Scrollbar2D>();
  int scrolls = 0;
  bar.onScroll = [&] { ++scrolls; };
  // The length of one of the six parts, from its sprite and its scale.
  const auto length = [&](Scrollbar2D::Element element) {
    return bar.sprite(element)->size().y *
           bar.object().FindChild("Element id: " + std::to_string(element))->localScale().y;
  };
  // The two caps keep their length while the middle stretches, so the lengths expected below are
  // what is left of 6 without them.
  const float caps = length(Scrollbar2D::innerTop) + length(Scrollbar2D::innerBot);

  bar.SetMaxValue(20);
  // Values are clamped to 0 and 20. The second 7 changes nothing but still calls onScroll, which
  // makes four calls.
  for (const auto& [value, expected] : {std::pair(-5.0f, 0.0f), {25, 20}, {7, 7}, {7, 7}}) {
    bar.SetCurrentValue(value);
    EXPECT_FLOAT_EQ(bar.currentValue(), expected) << value;
  }
  EXPECT_EQ(scrolls, 4);
  // The value of 7 no longer fits, so lowering the maximum pulls it down to 4 and counts as a
  // scroll.
  bar.SetMaxValue(4);
  EXPECT_FLOAT_EQ(bar.currentValue(), 4);
  EXPECT_EQ(scrolls, 5);

  bar.SetMaxValue(100);
  EXPECT_NEAR(length(Scrollbar2D::innerMid), (6 - caps) / 11, 0.0001f);
  EXPECT_TRUE(bar.object().activeSelf());
  bar.SetMaxValue(0.0001f);
  EXPECT_FALSE(bar.object().activeSelf());
  bar.SetMaxValue(0);
  EXPECT_NEAR(length(Scrollbar2D::innerMid), 6 - caps, 0.0001f);

  // Shorter than its two caps, the track keeps a sliver of a middle.
  bar.SetHeight(0.01f);
  EXPECT_NEAR(length(Scrollbar2D::outerMid), 0.00001f, 1e-7f);
}

}  // namespace
}  // namespace fk
