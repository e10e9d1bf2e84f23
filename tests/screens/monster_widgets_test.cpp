#include <fmt/format.h>

#include "core/loading_screen_manager.h"
#include "engine/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/text.h"
#include "records/item.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "screens/monster_widgets/char_select_actions.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "tests/support/monster_screens_test.h"
#include "ui/list_controller.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using MonsterDisplay::NamePanel;
using MonsterDisplay::PartyBox;
using MonsterDisplay::Viewer;

class Carousel : public MonsterScreensTest {
 protected:
  Carousel() { Advance({.monsters = {{kBo}, {kSlender}}, .monsterSlots = 12}); }

  static CharSelectActions& strip() { return The<CharSelectActions>(); }
  static TouchAndMouse FingerAt(float x) { return {.position = {x, 0}}; }
  static float AlphaOf(int tile) {
    return strip().allListItems[tile]->Get<CharSelectItemActions>()->allSpriteRenderers[0]->color.a;
  }
};

TEST_F(Carousel, HasATileForEachSlotAndStopsAtBothEnds) {
  strip().InitializeList(-1);
  EXPECT_EQ(strip().allListItems.size(), 13u);
  EXPECT_FALSE(strip().arrowToLeft->Get<Renderer>()->enabled());
  Play("tap Tile2/PickMonster\ntap LaterSlots\nwait 1\nexpect Tile4/EmptySlot\nexpect not Tile1/PickMonster");
  EXPECT_EQ(CurrentMonsterId(), kBo);
  EXPECT_EQ(Viewer().currentMonsterId(), kBo);
  EXPECT_EQ(NamePanel().monsterId, kBo);

  strip().InitializeList(store().userInfo->monsterSlots());
  EXPECT_EQ(strip().leftMostItemNumberInOwnedMonstersList(), 10);
  EXPECT_FALSE(strip().arrowToRight->Get<Renderer>()->enabled());
  Play("wait 0.1\nexpect Tile13/BuySlot\ntap Tile12/EmptySlot\nwait screen vadaruzuziva");
}

TEST_F(Carousel, FadesTheTilesAtTheEdgesWhileItMoves) {
  Screen::SetSize(700, 400);
  strip().InitializeList(3);
  strip().SlotDragStart(nullptr, FingerAt(100));
  strip().ListScrollCatcher_DragMove(nullptr, FingerAt(160));
  ASSERT_NEAR(strip().currentInterpolatedPosition(), 2.4f, 1e-4);
  EXPECT_NEAR(AlphaOf(2), 0.36f, 1e-4);
  EXPECT_EQ(AlphaOf(3), 1);
  EXPECT_NEAR(AlphaOf(5), 0.04f, 1e-4);
  EXPECT_FALSE(strip().allListItems[1]->activeSelf());
  EXPECT_FALSE(strip().allListItems[6]->activeSelf());
}

TEST_F(Carousel, SettlesAfterADragAndIsCarriedByAFling) {
  Screen::SetSize(1000, 600);
  const struct {
    float lastMove;
    int target;
  } kCases[] = {{-1, 3}, {-10, 4}, {-100, 9}, {10, 2}};
  for (const auto& [lastMove, target] : kCases) {
    strip().InitializeList(2);
    strip().SlotDragStart(nullptr, FingerAt(500));
    strip().ListScrollCatcher_DragMove(nullptr, FingerAt(360));
    Step();
    strip().ListScrollCatcher_DragEnd(nullptr, FingerAt(360 + lastMove));
    StepSeconds(2);
    EXPECT_EQ(strip().currentInterpolatedPosition(), target) << lastMove;
  }
}

TEST_F(Carousel, StillMovesAfterTheScreenWasLeftInMidSlide) {
  Play("tap LaterSlots\ntap Manage\nwait Back\ntap Back\nwait LaterSlots\ntap LaterSlots\nwait 1");
  EXPECT_EQ(strip().currentInterpolatedPosition(), 1);
}

TEST_F(Carousel, ARebuildInMidDragLetsTheNextDragMoveIt) {
  Screen::SetSize(1000, 600);
  strip().SlotDragStart(nullptr, FingerAt(500));
  strip().InitializeList(2);
  Step();
  EXPECT_FALSE(FindObject("SlotSwipeCatcher"));
  strip().SlotDragStart(nullptr, FingerAt(500));
  strip().ListScrollCatcher_DragMove(nullptr, FingerAt(360));
  EXPECT_GT(strip().currentInterpolatedPosition(), 2);
}

using MonsterViewer = MonsterScreensTest;

TEST_F(MonsterViewer, TurnsWithADragPerformsOnATapAndKeepsItsModelAcrossScreens) {
  const Ref<SceneObject> model = Viewer().currentMonsterVisual();
  const Animator& animator = *model->GetInChildren<Animator>();
  Screen::SetDpi(90);
  Play("drag 600 350 690 350");
  EXPECT_NEAR(DeltaAngle(0, model->localEulerAngles().y), -80, 0.1f);
  EXPECT_FALSE(animator.IsInTransition());

  Play("tap Stage/Monster\nwait 0.4");
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("self"));
  Play("tap Manage\nwait screen manageMonster");
  EXPECT_EQ(Viewer().currentMonsterVisual(), model.get());
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("self"));
}

using NameAndHealth = MonsterScreensTest;

// Around what an object and its shown children draw, in interface units.
Bounds DrawnBy(SceneObject& object) {
  std::optional<Bounds> drawn;
  for (const Renderer* renderer : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
    if (!drawn) drawn = renderer->bounds();
    drawn->Encapsulate(renderer->bounds());
  }
  if (!drawn) throw std::runtime_error(object.name + " draws nothing");
  return *drawn;
}

// The stand's front edge and the panel under it, with its type badge, on both screens that show them.
TEST_F(NameAndHealth, TheNamePanelLeavesTheStandUncoveredOnScreensOfEveryShape) {
  // The stand's wood ends this far down its picture; under it lies only its shadow.
  constexpr float kWoodOfPicture = 0.875f;
  SceneObject& panel = *Ref(NamePanel().object().FindDescendant("NamePanel"));
  SceneObject& stand = *Ref(Viewer().object().FindDescendant("Pedestal"));
  for (const std::string_view screen : {"main", "manageMonster"}) {
    if (screen == "manageMonster") Play("tap Manage\n wait screen manageMonster\n wait 1");
    for (const auto [width, height] : {std::pair{1680, 720}, {1280, 720}, {1024, 768}}) {
      Play(fmt::format("resize {} {}\n wait 1", width, height));
      const Bounds picture = stand.Get<SpriteRenderer>()->bounds();
      const float woodBottom = picture.max().y - kWoodOfPicture * picture.size.y;
      EXPECT_LT(DrawnBy(panel).max().y, woodBottom) << screen << " " << width << "x" << height;
    }
  }
}

TEST_F(NameAndHealth, TidiesATypedName) {
  const std::string fortyNine(49, 'W');
  const std::pair<std::optional<std::string>, std::string> kCases[] = {{"{0} <b>", "{0} <b>"},
                                                                       {std::nullopt, "{0} <b>"},
                                                                       {fortyNine + "xyz", fortyNine + "x"},
                                                                       {fortyNine + "😀", fortyNine}};
  for (const auto& [typed, stored] : kCases) {
    NamePanel().MonsterNameInputCallback(typed);
    EXPECT_EQ(store().userOwnedMonsters.at(kTrunkle)->displayName(), stored);
  }
  EXPECT_TRUE(NamePanel().nameTextMesh->text.ends_with("..."));
  NamePanel().MonsterNameInputCallback("   ");
  EXPECT_NE(Trim(NamePanel().nameTextMesh->text), "");
}

TEST_F(NameAndHealth, IsGreyWhileTheMonsterIsTiredAndFollowsItsRecovery) {
  SetHealthShare(kTrunkle, 0.1);
  Play("wait 2.1\nexpect Health/Tired");
  EXPECT_EQ(NamePanel().hpBarFill->color, MonsterDisplay::hpBarGrey);
  Play("clock +3600\nwait 2.1\nexpect not Health/Tired");
  EXPECT_EQ(NamePanel().hpBarFill->color, MonsterDisplay::hpBarRed);
  EXPECT_EQ(NamePanel().hpText->text(), fmt::format("{0}/{0}", store().userOwnedMonsters.at(kTrunkle)->maxHealth()));
}

TEST_F(NameAndHealth, RefreshesFasterUnderAHealingDrink) {
  store().userInfo->activeDrinkId = 11;
  store().userInfo->activeDrinkTimestamp = TimeDelta::ServerNow() + kTicksPerSecond;
  EXPECT_FLOAT_EQ(NamePanel().GetTimerDeltaUpdate(), 2 / store().allItemDrinks.at(11)->paramDouble);
  StepSeconds(1.1f);
  EXPECT_EQ(NamePanel().GetTimerDeltaUpdate(), 2);
}

TEST_F(NameAndHealth, ATiredMonsterAsksForTheDrinkThatHealsIt) {
  Advance({.items = {{1, ItemType::Drink, 1}}});
  SetHealthShare(kTrunkle, 0.1);
  Play(
      "wait \"worn out\"\ntap SpeechBubble/Body\nwait PopupSlot_0\ntap PopupSlot_0\nwait not PopupSlot_0\nwait not "
      "\"worn out\"");
  EXPECT_EQ(NamePanel().hpText->text(), fmt::format("{0}/{0}", store().userOwnedMonsters.at(kTrunkle)->maxHealth()));
}

class TirednessGate : public MonsterScreensTest {
 protected:
  void AskToFight(double healthShare) {
    SetHealthShare(kTrunkle, healthShare);
    NamePanel().CheckIfCanFightAndDoAction([this] { ++fights; }, FightType::RandomPlayer);
  }
  static bool IsTired() { return store().userOwnedMonsters.at(kTrunkle)->isTired(); }

  int fights = 0;
};

TEST_F(TirednessGate, HoldsBackAMonsterWithAQuarterOfItsHealthUntilItHasDrunk) {
  Advance({.coins = 1000});
  AskToFight(0.26);
  EXPECT_EQ(fights, 1);
  AskToFight(0.25);
  Play("wait \"Too tired!\"\ntap \"Cancel\"\nwait not \"Too tired!\"");
  EXPECT_EQ(fights, 1);

  Item::AddToOwnedCount(1, ItemType::Drink, -AllPersistentInfo::maxCookieDrinkSlotsCapacity);
  AskToFight(0.1);
  Play("wait \"You have none\"\ntap \"Heal\"\nwait 0.5");
  EXPECT_EQ(fights, 2);
  EXPECT_FALSE(IsTired());
  EXPECT_TRUE(LoadingScreenManager::instance().visible());
}

TEST_F(TirednessGate, StartsNoFightWhenTheDrinkCannotBePaid) {
  Advance({.coins = 0});
  Item::AddToOwnedCount(1, ItemType::Drink, -AllPersistentInfo::maxCookieDrinkSlotsCapacity);
  AskToFight(0.1);
  Play("wait \"Heal\"\ntap \"Heal\"\nwait 0.5");
  EXPECT_EQ(fights, 0);
  EXPECT_TRUE(IsTired());
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
}

TEST_F(TirednessGate, StartsNoFightOnceThePlayerHasBackedOut) {
  Advance({.items = {{1, ItemType::Drink, 1}}});
  Play("tap Fight\nwait CurrentMonster");
  AskToFight(0.1);
  Play("wait \"Drink up\"\nbackend fault UseConsumableItem hold\ntap \"Drink up\"\nwait 0.5");
  Play("key Escape\nwait 0.2\nkey Escape\nwait screen main\nbackend release\nwait 0.5");
  EXPECT_EQ(fights, 0);
  EXPECT_FALSE(IsTired());
}

using PartySelector = MonsterScreensTest;

TEST_F(PartySelector, ListsTheOthersAndMakesTheTappedOneCurrent) {
  Play("tap Fight\nwait CurrentMonster\nexpect not SwapMonster\ntap Back\nwait Manage");
  Advance({.monsters = {{kBo}, {kSlender, 7}}});
  store().currentUserMonster = 1;
  Play("tap Fight\nwait SwapMonster\ntap SwapMonster\nwait 0.1\ntap \"7\"");
  EXPECT_EQ(CurrentMonsterId(), kSlender);
  EXPECT_FALSE(PartyBox().isVisible());
}

TEST_F(PartySelector, ClosesOnATouchElsewhereAndWhenItIsHidden) {
  Advance({.monsters = {{kBo}}});
  Play("tap Fight\nwait SwapMonster\ntap SwapMonster");
  ASSERT_TRUE(PartyBox().isVisible());
  Play("tap 640 20");
  EXPECT_FALSE(PartyBox().isVisible());

  Play("tap SwapMonster");
  PartyBox().object().SetActive(false);
  EXPECT_FALSE(PartyBox().isVisible());
  EXPECT_TRUE(PartyBox().userMonstersList->listItems().empty());
}

}  // namespace
}  // namespace fk
