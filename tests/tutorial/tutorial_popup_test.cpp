/*
 * Shows hints over the running main screen and checks how they end, when they come and where they
 * stand. A test asks the TutorialManager for a hint, steps some frames until its popup is among
 * the DialogsManager's active dialogs, then drives it with Play scripts and reads the popup's
 * geometry, the time scale or the count of callbacks. Hints and dialogs share that one stack, so
 * the tests rely on its being empty at the start. The last test needs no game and checks the order
 * of the chapters alone.
 */
#include "tutorial/tutorial_popup.h"
#include "core/top_row_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "tests/support/game_test.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

// A player on the main screen, through the tutorial, whom the tests show hints of their own.
class TutorialHints : public GameTest {
 public:
  // The tests compare the number of open dialogs with fixed values, so whatever the launch opened
  // has to go first.
  void SetUp() override {
    LaunchAsPlayer();
    DialogsManager::instance().HideAllDialogs();
    Step(2);
  }

  static TutorialManager& tutorial() { return TutorialManager::instance(); }
  static size_t OpenCount() { return DialogsManager::instance().activeDialogs().size(); }
  static Ref<TouchableSceneObject> Crafting() {
    return Ref<TouchableSceneObject>(FindComponent<TopRowActions>()->craftingButton);
  }
  static SceneObject& CraftingButton() { return Crafting()->object(); }

  // Notes the tap that ends the hint.
  TutorialHint Hint(float delay = 0, bool pause = false) {
    // The callback counts into the fixture, which tells a hint ended by its tap from one that
    // closed in another way and leaves the count as it was.
    return {.infoText = "Tap here",
            .pause = pause,
            .callbackAfterClick = [this](SceneObject*) { ++callbacks; },
            .popupAppearDelay = delay};
  }
  // The hint is gone, and the screen takes touches again.
  void ExpectTheScreenIsFree() {
    // The closing tap shows that no blocker is left over the button. It also leaves the main
    // screen, so a test that goes on afterwards has to come back first.
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_FALSE(tutorial().active());
    EXPECT_EQ(Time::scale(), 1);
    Play("tap Crafting\nwait screen crafting");
  }

  int callbacks = 0;
};

TEST_F(TutorialHints, ATapEndsTheHintAndThenDoesItsUsualWork) {
  tutorial().ShowTutorialForButtons({Crafting()}, Hint(0, true));
  Step();
  EXPECT_EQ(Time::scale(), 0);
  // The tap at 1100 360 misses the target and must leave the hint up. The single tap on the button
  // then both ends the hint and opens the crafting screen.
  Play("expect \"Tap here\"\ntap 1100 360\nexpect \"Tap here\"\ntap Crafting\nwait screen crafting");
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(Time::scale(), 1);
}

// Hiding all dialogs at the end of a fight, for one.
TEST_F(TutorialHints, AHintThatLeavesTheStackWithoutItsTapIsForgotten) {
  // The hint pauses the game, so that the final check also shows that time runs again although no
  // tap ended the hint.
  tutorial().ShowTutorialForButtons({Crafting()}, Hint(0, true));
  Step();
  ASSERT_TRUE(tutorial().active());
  DialogsManager::instance().HideAllDialogs();
  Step();
  EXPECT_EQ(callbacks, 0);
  ExpectTheScreenIsFree();
}

TEST_F(TutorialHints, AHintWhoseTargetGoesClosesWithoutItsCallback) {
  // Hidden while the hint waits to appear.
  tutorial().ShowTutorialForButtons({Crafting()}, Hint(1));
  // Halfway through its delay of one second the hint is already on the stack, though it has yet to
  // appear. The button goes at this point, and the next second runs past the moment when the hint
  // was due.
  StepSeconds(0.5);
  ASSERT_EQ(OpenCount(), 1u);
  CraftingButton().SetActive(false);
  StepSeconds(1);
  // Shown again because the check below taps this very button.
  CraftingButton().SetActive(true);
  EXPECT_EQ(callbacks, 0);
  ExpectTheScreenIsFree();
  // Back to the main screen, which the check has just left, for the second half of the test.
  Play("key Escape\nwait screen main");

  // Destroyed while the hint shows.
  SceneObject& spot = NewObject("Spot");
  tutorial().ShowTutorialForArea(&spot, {}, {2, 2, 1}, Hint());
  Step();
  Play("expect \"Tap here\"");
  spot.Destroy();
  Step(2);
  EXPECT_EQ(callbacks, 0);
  ExpectTheScreenIsFree();
}

TEST_F(TutorialHints, AWaitingHintComesOnlyWhenTheDialogsAreGone) {
  const Ref message(DialogsManager::instance().ShowDialogAbout());
  TutorialHint first = Hint(0, true);
  first.waitForNoDialogs = true;
  tutorial().ShowTutorialForButtons({Crafting()}, first);
  tutorial().ShowTutorialForButtons({Crafting()}, first);
  Step(3);
  // Time stops at the request, not when the hint comes.
  EXPECT_EQ(Time::scale(), 0);
  // The one open dialog is the message, as both hints are still waiting.
  EXPECT_EQ(OpenCount(), 1u);
  DialogsManager::instance().HideDialog(message);
  Step(3);
  // Again one, but now it is the first hint. It counts as a dialog itself and so holds the second
  // one back until it is tapped.
  EXPECT_EQ(OpenCount(), 1u);
  Play("tap Crafting\nwait 0.5\nexpect \"Tap here\"\ntap Crafting\nwait screen crafting");
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(Time::scale(), 1);
}

TEST_F(TutorialHints, APointerThatWouldLeaveTheScreenPointsFromTheOtherSide) {
  const Ref bar(FindComponent<MonsterNameAndHPActions>()->hpBarButton);
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}}) {
    Play(fmt::format("resize {} {}", width, height));
    TutorialHint below = Hint();
    below.pointerAxis = PointerAxis::DownRight;
    below.pointerOffset = 0.7f;
    below.textOffset = 3.9f;
    tutorial().ShowTutorialForButtons({bar}, below);
    Step(2);
    // The cast to a reference throws if the topmost dialog is not a hint, so the test fails here
    // and does not measure something else.
    const auto& popup = dynamic_cast<TutorialPopup&>(*DialogsManager::instance().activeDialogs().back());
    const float barTop = bar->collider()->bounds().max().y;
    EXPECT_GT(popup.pointerTransform->position().y, barTop) << width;
    // The text card hangs from its top left corner.
    EXPECT_GT(popup.textObject->position().y - popup.textCardSize.y, barTop) << width;
    // Ends this hint through its own target, then backs out, so that the next size starts without
    // a dialog on top.
    Play("tap MonsterNameAndHP/NamePanel/Health\nwait 0.5\nkey Escape");
  }
}

// A card of its own shape hangs from the same corner, keeps the text's margins, and the next button on its right edge.
TEST_F(TutorialHints, ACardOfAnotherShapeKeepsTheLayoutOfTheUsualOne) {
  constexpr float kNear = 1e-3f;
  // Holds copies of the measures, because the popup they come from is closed before the two shapes
  // are compared.
  struct Layout {
    Bounds card;
    Rect text;
    Bounds next;
  };
  const auto show = [&](std::optional<Vec2> cardSize) {
    TutorialHint hint = Hint();
    hint.cardSize = cardSize;
    // With no object to follow, the hint stands at a fixed place, the same for both cards. It is
    // ended with the next button, as there is no target to tap.
    tutorial().ShowTutorialForArea(nullptr, {-2, 0, 0}, {1, 1, 0}, hint);
    Step(2);
    const auto& popup = dynamic_cast<TutorialPopup&>(*DialogsManager::instance().activeDialogs().back());
    const Vec2 origin(popup.text->object().position());
    const Rect frame = popup.text->frame();
    // The text's frame is relative to its object and its y is the top edge, whereas Rect counts up
    // from the bottom, so the height is taken off. With the origin at 1, a frame at y 0 that is 2
    // high runs from -1 to 1.
    const Layout layout{popup.textCard->bounds(),
                        {origin.x + frame.x, origin.y + frame.y - frame.height, frame.width, frame.height},
                        popup.nextButton->Get<TouchableSceneObject>()->collider()->bounds()};
    EXPECT_NEAR(layout.card.min().x, popup.textObject->position().x, kNear);
    EXPECT_NEAR(layout.card.max().y, popup.textObject->position().y, kNear);
    Play("tap TutorialNext\nwait 0.5");
    return layout;
  };
  const Layout usual = show(std::nullopt);
  const Layout wide = show(Vec2(8.3f, 1.6f));
  EXPECT_NEAR(wide.card.size.x, 8.3f, kNear);
  EXPECT_NEAR(wide.card.size.y, 1.6f, kNear);
  for (const Layout* layout : {&usual, &wide}) {
    EXPECT_NEAR(layout->next.center.x, layout->card.max().x, kNear);
    EXPECT_NEAR(layout->next.center.y, layout->card.center.y, kNear);
  }
  EXPECT_NEAR(wide.text.x - wide.card.min().x, usual.text.x - usual.card.min().x, kNear);
  EXPECT_NEAR(wide.text.max().y - wide.card.max().y, usual.text.max().y - usual.card.max().y, kNear);
  EXPECT_NEAR(wide.text.y - wide.card.min().y, usual.text.y - usual.card.min().y, kNear);
  // On the right the text is measured against the button's left edge and not the card's, since the
  // button stands astride that edge and reaches into the card.
  EXPECT_NEAR(wide.next.min().x - wide.text.max().x, usual.next.min().x - usual.text.max().x, kNear);
  EXPECT_EQ(callbacks, 2);
}

// Whatever the dimming plane covers, less the window, takes touches: so a plane of any size and place blocks all of it.
TEST_F(TutorialHints, TheBlockersCoverTheDimmingPlaneAllButTheWindow) {
  constexpr float kNear = 1e-3f;
  tutorial().ShowTutorialForButtons({Crafting()}, Hint());
  Step(2);
  auto& popup = dynamic_cast<TutorialPopup&>(*DialogsManager::instance().activeDialogs().back());
  const Bounds window = Crafting()->collider()->bounds();
  const std::pair<Vec3, float> kPlanes[] = {{{0, 0, 0}, 1}, {{3, -2, 0}, 0.4f}, {{-1.5f, 1, 0}, 0.3f}};
  for (const auto& [shift, scale] : kPlanes) {
    popup.planeMesh->object().SetLocalPosition(shift);
    popup.planeMesh->object().SetLocalScale(Vec3(scale));
    // The plane was moved and scaled directly, so the popup has to be told to lay its blockers out
    // again before they are measured.
    popup.OnReposition();
    const Bounds plane = popup.planeMesh->bounds();
    std::optional<Bounds> covered;
    float area = 0;
    for (const BoxCollider* box : popup.isoltaionColliders->GetAllInChildren<BoxCollider>()) {
      const Bounds each = box->bounds();
      // The window is shrunk by kNear on each side, because blockers that end exactly at its rim
      // touch it and should not count as covering it.
      EXPECT_FALSE(each.Intersects(Bounds{window.center, window.size - Vec3(2 * kNear)})) << scale;
      area += each.size.x * each.size.y;
      if (!covered) covered = each;
      covered->Encapsulate(each);
    }
    // Without any blocker there would be no box to read below, so the test stops here.
    ASSERT_TRUE(covered);
    EXPECT_NEAR(covered->min().x, plane.min().x, kNear) << scale;
    EXPECT_NEAR(covered->min().y, plane.min().y, kNear) << scale;
    EXPECT_NEAR(covered->max().x, plane.max().x, kNear) << scale;
    EXPECT_NEAR(covered->max().y, plane.max().y, kNear) << scale;
    // The four do not overlap, and leave only the window open.
    EXPECT_NEAR(area, plane.size.x * plane.size.y - window.size.x * window.size.y, 0.01f) << scale;
  }
}

TEST(TutorialSteps, NextStateLooksAtTheFlagBelowOnly) {
  using enum TutorialStates;
  // A chapter is next when its own flag is clear and the one just below it is set; Fight1 has none
  // below and needs only its own to be clear. Flags of 3 make Fight2 next but rule out Crafting,
  // which is done. Flags of 4 make HealthRestore next even though the two lowest flags are clear.
  const std::tuple<std::int64_t, TutorialStates, bool> kCases[] = {
      {0, Fight1, true},        {0, Crafting, false},       {1, Fight1, false},       {1, Crafting, true},
      {1, Fight2, false},       {3, Crafting, false},       {3, Fight2, true},        {7, HealthRestore, true},
      {4, HealthRestore, true}, {63, ManageMonster, false}, {31, ManageMonster, true}};
  for (const auto& [flags, chapter, next] : kCases) {
    EXPECT_EQ(TutorialManager::NextState(flags, chapter), next) << flags << " " << static_cast<int>(chapter);
  }
}

}  // namespace
}  // namespace fk
