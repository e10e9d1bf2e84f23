/*
 * Tests the popup that lists drinks to use or buy, both on its own and as opened from the health
 * bar. Build hangs a popup on a fresh anchor, and Show fills it through the dialogs manager with a
 * filter, one drink on offer and a callback that notes the ids of used drinks. The list of slots
 * is static, shared by all popups, so Slots tells what the latest one shown has put there. The
 * number of active dialogs serves to check that nothing stays open behind a closed popup.
 */
#include "screens/inventory/inventory_popup.h"

#include "dialogs/dialogs_manager.h"
#include "engine/date_time.h"
#include "engine/scene.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "tests/backend/action_test.h"
#include "tutorial/tutorial_manager.h"
#include "ui/list_controller.h"
#include "ui/sprite_widgets.h"

namespace fk {
namespace {

using enum InventoryPopup::SlotType;
using SlotTypes = std::vector<InventoryPopup::SlotType>;

class InventoryPopupTest : public ActionTest {
 public:
  static constexpr int kHealthDrink = 1, kExperienceDrink = 31;
  // How much the list's width changes for each column. A list of seven columns is 14.45 wide, so
  // the tests subtract one step for each column fewer.
  static constexpr float kStep = 1.99252f;
  static constexpr float kAnchorX = -5;

  static InventoryPopup& Build(HorizontalAnchorPoint horizontal = HorizontalAnchorPoint::Left) {
    SceneObject& anchor = NewObject("Anchor");
    // Far enough from the left side that a list that ends here has room on the screen.
    anchor.SetPosition({kAnchorX, 2, 0});
    return *DialogsManager::instance().BuildInventoryPopup(&anchor, horizontal, VerticalAnchorPoint::Top, 4.8f);
  }
  // An empty filter is accepted too and lets the owned health drink through. The callback captures
  // the fixture, so the popup must not report a use after the test has ended.
  void Show(InventoryPopup& popup, Delegate<bool(const ItemDrink&)> filter, int offeredId, bool mirrorsBox = false) {
    DialogsManager::instance().ShowDrinksInventoryPopup(
        popup, filter, [this](int id, ItemType) { used.push_back(id); }, {Item::GetItem<ItemDrink>(offeredId)},
        mirrorsBox);
    StepSeconds(1);
  }
  static SlotTypes Slots() {
    SlotTypes types;
    for (const auto& slot : InventoryPopup::itemsFilteredAndOrdered()) types.push_back(slot.slotType);
    return types;
  }
  static float Width(const InventoryPopup& popup) {
    return popup.inventoryList->listBackground->Get<SpriteSliced>()->width();
  }

  std::vector<int> used;
};

TEST_F(InventoryPopupTest, ListsWhatPassesAndOffersOnlyWhatIsMissing) {
  InventoryPopup& popup = Build(HorizontalAnchorPoint::Right);
  Show(popup, &InventoryPopup::IsDrinkHealingFilter, kHealthDrink);
  // The account already owns the health drink, so offering the same one adds no second slot. Drink
  // 11 is not owned and therefore follows as a purchasable slot.
  EXPECT_EQ(Slots(), SlotTypes{Available});
  Show(popup, &InventoryPopup::IsDrinkHealingFilter, 11);
  EXPECT_EQ(Slots(), (SlotTypes{Available, Purchasable}));
  Show(popup, &InventoryPopup::IsDrinkXPFilter, 11);
  // The filter applies to the offered drink as well: drink 11 gives no experience, so nothing
  // passes and a single empty slot remains.
  EXPECT_EQ(Slots(), SlotTypes{Empty});
  // One column is left: 14.45 - 6 * 1.99252 is about 2.495. Anchored on the right, the list starts
  // at about -7.495 and ends at the anchor's -5.
  EXPECT_NEAR(Width(popup), 14.45f - 6 * kStep, 0.001f);
  EXPECT_NEAR(popup.listHolder->position().x + Width(popup), kAnchorX, 0.001f);
  // Showing the same popup three times must not register it three times.
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 1u);
}

TEST_F(InventoryPopupTest, CanMirrorTheTwoRowsOfTheBox) {
  Advance({.drinkSlots = 6});
  InventoryPopup& popup = Build();
  Show(popup, &InventoryPopup::IsDrinkXPFilter, kExperienceDrink, true);
  // Six slots make two rows of three, but a row of the list holds seven. Four invisible slots pad
  // the first row so that the second begins at index 7. The health drink fails the filter and is
  // shown as unavailable here, where a plain list would leave it out.
  EXPECT_EQ(Slots(), (SlotTypes{Unavailable, Purchasable, Empty, Invisible, Invisible, Invisible, Invisible, Empty,
                                Empty, Empty}));
  EXPECT_NEAR(Width(popup), 14.45f - 4 * kStep, 0.001f);
  Play("tap PopupSlot_0\n wait \"cannot be used here\"");
}

TEST_F(InventoryPopupTest, ASecondPopupClosesTheFirstAndKeepsItsOwnSlots) {
  InventoryPopup& first = Build();
  InventoryPopup& second = Build();
  first.pullOutVisualElement = NewObject("Bar");
  first.pullOutVisualElement->SetLocalZ(-3);
  Show(first, {}, kHealthDrink);
  // A smaller z lies nearer to the viewer, so the bar is drawn in front of its popup while that is
  // open. Closing has to put it back at its own -3.
  EXPECT_LT(first.pullOutVisualElement->position().z, first.object().position().z);

  Show(second, {}, kExperienceDrink);
  EXPECT_FALSE(first.isVisible());
  EXPECT_EQ(first.pullOutVisualElement->position().z, -3);
  // Discarding the popup that is already closed must not empty the shared slots, which by now
  // belong to the second one.
  first.Discard();
  EXPECT_EQ(Slots(), (SlotTypes{Available, Purchasable}));

  // The background covers the top row too.
  Play("tap 70 60\n wait 1\n expect screen main");
  EXPECT_FALSE(InventoryPopup::isAnyVisible());
  EXPECT_TRUE(DialogsManager::instance().activeDialogs().empty());
}

TEST_F(InventoryPopupTest, ClosesAndReportsOnlyAfterASuccessfulUse) {
  InventoryPopup& popup = Build();
  Show(popup, {}, kHealthDrink);
  // This use ends in a message instead of success, so the popup stays open and the callback is not
  // run.
  Play("tap PopupSlot_0\n wait \"OK\"\n tap \"OK\"\n wait 1");
  EXPECT_TRUE(popup.isVisible());
  EXPECT_FALSE(popup.touchCatcher->activeSelf());
  EXPECT_TRUE(used.empty());

  Advance({.items = {{kExperienceDrink, ItemType::Drink, 1}}});
  Show(popup, &InventoryPopup::IsDrinkXPFilter, kExperienceDrink);
  Play("tap PopupSlot_0/Info\n wait \"Use now\"\n tap \"Use now\"\n wait 1");
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(used, std::vector{kExperienceDrink});
  // The drink was in stock, so using it costs no coins.
  EXPECT_EQ(coins(), 450);
}

TEST_F(InventoryPopupTest, TheHealthBarOffersTheDrinkThatFillsIt) {
  // With natural healing off, only the drink can lift the health from 40 to its maximum.
  store().restoreHealthPerSecond = 0;
  trunkle().currentHealth = 40;
  Play("tap HealthButton\n wait PopupSlot_0\n tap PopupSlot_0\n wait 1\n expect not PopupBackground");
  EXPECT_EQ(trunkle().currentHealth, trunkle().maxHealth());
  EXPECT_EQ(Item::GetOwnedItemCount(kHealthDrink, ItemType::Drink), 0);
  EXPECT_EQ(coins(), 450);
}

TEST_F(InventoryPopupTest, GoesWithTheSceneOfItsOwner) {
  Play("tap HealthButton\n wait PopupSlot_0\n tap 640 20\n wait 1\n tap Fight\n wait QuickFight\n tap QuickFight");
  Play("wait screen fight");
  // Inactive popups are searched too, as one that was merely hidden before the fight would
  // otherwise go unnoticed.
  EXPECT_TRUE(FindComponents<InventoryPopup>(Inactive::Include).empty());
  EXPECT_TRUE(DialogsManager::instance().activeDialogs().empty());
}

TEST_F(InventoryPopupTest, ASecondTapOnBuyDoesNotPayAgain) {
  InventoryPopup& popup = Build();
  Show(popup, &InventoryPopup::IsDrinkXPFilter, kExperienceDrink);
  // Holding the backend's answer keeps the first purchase pending while the second tap arrives.
  Play(R"(tap PopupSlot_0
          wait "Buy and use"
          backend fault User/UseConsumableItem hold
          tap "Buy and use"
          tap "Buy and use")");
  // The popup and the buy dialog both wait for the held answer.
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 2u);
  Play("backend release");
  Results();
  // The price is rounded up to whole coins and taken once. The single entry in the list of used
  // drinks shows that the callback ran once as well.
  EXPECT_EQ(coins(), 450 - std::ceil(Item::GetItem<ItemDrink>(kExperienceDrink)->priceCurrency1));
  EXPECT_EQ(used, std::vector{kExperienceDrink});
  EXPECT_TRUE(DialogsManager::instance().activeDialogs().empty());
}

TEST_F(InventoryPopupTest, ABoostThatWouldEndARunningOneCanBeRefusedWithThePopupLeftOpen) {
  store().userInfo->activeDrinkId = 41;
  // The running boost ends 600 seconds from the server's present time, counted in ticks. An end in
  // the past would leave no boost to ask about.
  store().userInfo->activeDrinkTimestamp = TimeDelta::ServerNow() + 600 * kTicksPerSecond;
  InventoryPopup& popup = Build();
  Show(popup, &InventoryPopup::IsDrinkXPFilter, kExperienceDrink);
  Play(R"(tap PopupSlot_0
          wait "Buy and use"
          tap "Buy and use"
          wait "A boost is running"
          tap "No"
          wait 1)");
  EXPECT_TRUE(popup.isVisible());
  EXPECT_FALSE(popup.touchCatcher->activeSelf());
  // The buy dialog has gone with the question, and the popup is all that is left.
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 1u);
  EXPECT_TRUE(used.empty());
  EXPECT_EQ(coins(), 450);
}

TEST_F(InventoryPopupTest, TheTutorialPointsAtTheHealthDrinkAndEndsWithTheTap) {
  // Progress is set to just before this part of the tutorial, and the step is marked before the
  // popup opens, so that the popup finds the tutorial waiting for it.
  store().userInfo->tutorialProgress = static_cast<int>(TutorialStates::HealthRestore) - 1;
  TutorialManager::instance().MarkStep(TutorialStates_HealthRestore::ClickOnHPBar);
  Show(Build(), &InventoryPopup::IsDrinkHealingFilter, kHealthDrink);
  Play("wait \"This drink heals\"\n wait 1\n tap PopupSlot_0\n wait 1\n expect event \"Tutorial:HealthRestore:_Done\"");
  EXPECT_TRUE(store().userInfo->HasFinishedTutorial(TutorialStates::HealthRestore));
}

}  // namespace
}  // namespace fk
