#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "tests/backend/action_test.h"
#include "ui/gui_button_2d.h"

namespace fk {
namespace {

using Order = std::vector<int>;
using Rules = InventoryScreenActions;

class InventoryScreen : public ActionTest {
 public:
  static void AddCookies(int id, int count) { Item::AddToOwnedCount(id, ItemType::Cookie, count); }
  static Order& order() { return store().userOwnedItemCookies_listOrder; }
  static SceneObject& Slot(int index) { return *Ref(FindObject(fmt::format("InventoryItemButton_{}", index))); }
  static Vec3 IconPlace(int index) {
    return Slot(index).Get<GUIButton2D_SecondLayer>()->secondLayer->object().localPosition();
  }
  void Open() { Play("tap Inventory\n wait 1"); }
  void Drag(int from, std::string_view to) {
    Play(fmt::format("press InventoryItemButton_{}\n move 640 640\n move {}\n release", from, to));
  }
};

TEST_F(InventoryScreen, RepairKeepsStacksInPlaceAndFillsTheTopRowFirst) {
  for (const int id : {5, 2, 7}) AddCookies(id, 1);
  const std::pair<Order, Order> cases[] = {
      {{}, {5, 7, 2, -1}},
      {{-1, 2, 9, -1}, {5, 2, 7, -1}},
      {{-1, -1, -1, 5, 7, 2}, {2, -1, 7, 5}},
  };
  for (const auto& [before, after] : cases) {
    order() = before;
    Rules::UpdateOwnedItemListOrder(ItemType::Cookie);
    EXPECT_EQ(order(), after);
  }

  AddCookies(7, -1);
  for (const int id : {1, 3, 4}) AddCookies(id, 1);
  Rules::UpdateOwnedItemListOrder(ItemType::Cookie);
  EXPECT_EQ(order(), (Order{2, 3, 1, 5}));
}

TEST_F(InventoryScreen, RoomDependsOnFreeSlotsAndOnTheStacks) {
  const auto cookie = &Item::GetItem<ItemCookie>;
  AddCookies(1, 3);
  AddCookies(2, 3);
  AddCookies(3, 1);
  EXPECT_TRUE(Rules::IsSpaceAvailableForItem(cookie(4), 3));
  EXPECT_FALSE(Rules::IsSpaceAvailableForItem(cookie(4), 4));
  EXPECT_FALSE(Rules::IsSpaceAvailableForItems<ItemCookie>({cookie(4), cookie(5)}, {1, 1}));
  EXPECT_FALSE(Rules::IsSpaceAvailableForItem(cookie(1), 1));
  EXPECT_TRUE(Rules::IsSpaceAvailableForItem(cookie(3), 2));
  EXPECT_TRUE(Rules::IsSpaceAvailableForItem(Item::GetItem<ItemIngredient>(1), 99));

  AddCookies(4, 3);
  EXPECT_TRUE(Rules::HasAnySpaceAvailable(ItemBoxType::CookieBox));
  AddCookies(3, 2);
  EXPECT_FALSE(Rules::HasAnySpaceAvailable(ItemBoxType::CookieBox));
  EXPECT_TRUE(Rules::HasAnySpaceAvailable(ItemBoxType::DrinkBox));
}

TEST_F(InventoryScreen, ADraggedStackMovesOrSwapsAndIsFoundThereAfterARestart) {
  Advance({.items = {{4, ItemType::Cookie, 2}, {1, ItemType::Cookie, 1}}});
  Open();
  ASSERT_EQ(order(), (Order{4, -1, 1, -1}));
  const Vec3 resting = IconPlace(0);

  Drag(0, "InventoryItemButton_3");
  EXPECT_EQ(order(), (Order{-1, -1, 1, 4}));
  EXPECT_EQ(IconPlace(0), resting);
  EXPECT_EQ(Slot(3).Get<InventoryItemController>()->quantity(), 2);
  Drag(3, "InventoryItemButton_2");
  EXPECT_EQ(order(), (Order{-1, -1, 4, 1}));
  Drag(2, "900 40");
  Drag(0, "InventoryItemButton_2");
  EXPECT_EQ(order(), (Order{-1, -1, 4, 1}));

  Relaunch();
  EXPECT_EQ(order(), (Order{-1, -1, 4, 1}));
}

TEST_F(InventoryScreen, LeavingInTheMiddleOfADragPutsTheIconBack) {
  AddCookies(4, 1);
  Open();
  const Vec3 resting = IconPlace(0);
  Play("press InventoryItemButton_0\n move 640 640");
  EXPECT_NE(IconPlace(0), resting);
  Play("key Escape\n wait screen main\n release\n wait 1");
  Open();
  EXPECT_EQ(IconPlace(0), resting);
  EXPECT_FALSE(FindObject("DragCatcher"));
}

TEST_F(InventoryScreen, AnEmptySlotIsSilentUntilItIsFilled) {
  Open();
  auto& button = *Slot(0).Get<GUIButton2D_SecondLayer>();
  EXPECT_EQ(button.clickSound, "");
  EXPECT_EQ(button.downSprite, button.upSprite);
  Play("tap DrinksTab");
  EXPECT_EQ(button.clickSound, "ButtonClick");
  EXPECT_NE(button.downSprite, button.upSprite);
  EXPECT_TRUE(button.secondLayer->sprite);
}

TEST_F(InventoryScreen, ThePriceButtonBuysAColumnAndShowsTheNextPrice) {
  Open();
  Play("expect LockedColumn_6\n expect not InventoryItemButton_4\n tap \"400\"\n wait 1");
  Play("expect InventoryItemButton_5\n expect \"900\"\n expect store /userInfo/cookieSlots 6");
  EXPECT_EQ(coins(), 50);
  Play("tap DrinksTab\n wait 1\n expect not InventoryItemButton_4\n expect \"300\"\n expect not \"900\"");
  ExpectAgreement();
}

TEST_F(InventoryScreen, ARefusedPurchaseTakesTheColumnBack) {
  Open();
  store().cookieSlotPrices->at(3)->currency1 = 10;
  Play("tap \"400\"\n wait 1\n tap \"10\"\n wait 1\n expect not InventoryItemButton_6\n expect LockedColumn_3");
  ExpectAgreement();
}

TEST_F(InventoryScreen, ARefusedPurchaseEndsTheDragOfAStackInTheColumnThatItTakesBack) {
  // The backend asks its own price, which the player cannot pay.
  Advance({.coins = 100});
  for (const int id : {1, 2, 3, 4, 5}) AddCookies(id, 1);
  store().cookieSlotPrices->at(2)->currency1 = 10;
  Open();
  Play("backend fault User/BuyItem hold\n tap \"10\"\n wait 0.5");
  ASSERT_EQ(order().at(4), 5);
  Play("press InventoryItemButton_4\n move 640 640\n backend release\n wait 1\n release\n wait 1");
  EXPECT_FALSE(FindObject("InventoryItemButton_4"));
  EXPECT_FALSE(FindObject("DragCatcher"));
  Play("tap DialogCancel\n wait 1\n press InventoryItemButton_0\n move 640 640\n move InventoryItemButton_1\n release");
  EXPECT_EQ(order().at(1), 1);
}

TEST_F(InventoryScreen, AColumnWithoutAPriceStaysLocked) {
  store().cookieSlotPrices->resize(2);
  Open();
  Play("expect LockedColumn_2\n expect not SlotPrice");
}

TEST_F(InventoryScreen, OnlyDrinksThatOpenNoChestCanBeUsed) {
  Advance({.items = {{4, ItemType::Cookie, 1}, {21, ItemType::Drink, 1}, {31, ItemType::Drink, 1}}});
  store().userOwnedItemDrinks_listOrder = {21, 31};
  Open();
  const auto hasNoUse = "tap InventoryItemButton_0\n wait \"OK\"\n expect not \"Use now\"\n tap \"OK\"\n wait 1";
  Play(hasNoUse);
  Play("tap DrinksTab\n wait 1");
  Play(hasNoUse);
  Play("tap InventoryItemButton_1\n wait \"Use now\"\n tap \"Use now\"\n wait 1");
  EXPECT_EQ(Slot(1).Get<InventoryItemController>()->id(), InventoryItemController::kNoItem);
  ExpectAgreement();
}

}  // namespace
}  // namespace fk
