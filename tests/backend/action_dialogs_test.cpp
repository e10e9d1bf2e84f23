/*
 * Plays the dialogs that stand between an action and the backend: an offer, a question or a
 * notice. Tests open one through BackendCalls or the store, then answer it with a driver script
 * that waits for its text and taps a button. ExpectAgreement then shows that the game and the
 * backend still hold the same.
 */
#include "dialogs/dialogs_manager.h"
#include "records/item.h"
#include "records/recipe.h"
#include "tests/backend/action_test.h"

namespace fk {
namespace {

using ActionDialogs = ActionTest;

TEST_F(ActionDialogs, CraftingOffersTheMissingInputsUntilTheStackIsFull) {
  const Recipe& recipe = *store().allRecipes.at(1);
  // The player starts with the inputs for one cookie, and this call uses them up, so the next ones
  // must offer the missing inputs at price. No buys nothing; the two Craft taps bring the stack
  // from 1 to 3 for 2 * price, and the last call meets the full stack.
  calls().CraftItemFromRecipe(recipe);
  const int price = protocol::RoundPriceUp(recipe.CostOfMissingItems());
  for (const char* button : {"No", "Craft", "Craft"}) {
    calls().CraftItemFromRecipe(recipe);
    Play(fmt::format("wait \"{0}\"\ntap \"{0}\"\nwait not \"missing ones\"", button));
  }
  calls().CraftItemFromRecipe(recipe);
  Play(R"(wait "only 3 cookies")");
  EXPECT_EQ(coins(), 450 - 2 * price);
  ExpectAgreement();
}

TEST_F(ActionDialogs, AFullBoxOffersToGrowUntilItsLimit) {
  Advance(
      {.items = {
           {1, ItemType::Cookie, 1}, {2, ItemType::Cookie, 1}, {3, ItemType::Cookie, 1}, {5, ItemType::Cookie, 1}}});
  calls().CraftItemFromRecipe(*store().allRecipes.at(1));
  Play(R"(wait "Yes, expand"
          expect event "Resource:CookieBoxSlots:NoSlotsDialogInit"
          tap "No"
          wait not "Cookie box full")");
  ExpectAgreement();

  Advance({.cookieSlots = 14});
  calls().ShowNoBoxSlotsDialog(ItemType::Cookie);
  Play(R"(wait "Cookie box full"
          expect not "Yes, expand")");
}

TEST_F(ActionDialogs, TheBoxAndStackNoticesSpeakOfCookiesAndOfDrinks) {
  for (const auto& [type, heading] :
       {std::pair(ItemType::Cookie, "Cookie box full"), std::pair(ItemType::Drink, "Drink box full")}) {
    calls().ShowNoBoxSlotsDialog(type);
    Play(fmt::format("wait \"{0}\"\nexpect \"Yes, expand\"\ntap \"No\"\nwait not \"{0}\"", heading));
    calls().ShowMaxItemCountReachedDialog(*Item::GetItem(1, type));
    Play(R"(wait "Stack full"
            expect "only 3"
            tap "OK"
            wait not "Stack full")");
  }
}

TEST_F(ActionDialogs, ASecondBoostAsksFirstAndAHealthyMonsterNeedsNoDrink) {
  // The first boost starts without a question, and Results empties the list. Of the three calls
  // after it, No gives "already other drink active", Yes an empty word, and the health drink
  // "already full health".
  calls().UseConsumableItem(31, ItemType::Drink, 2, report());
  EXPECT_EQ(Results(), Words{""});
  for (const char* button : {"No", "Yes"}) {
    calls().UseConsumableItem(41, ItemType::Drink, 2, report());
    Play(fmt::format("wait \"{0}\"\ntap \"{0}\"\nwait not \"A boost is running\"", button));
  }
  calls().UseConsumableItem(1, ItemType::Drink, 0, report());
  Play(R"(wait "Full health")");
  EXPECT_THAT(Results(), testing::UnorderedElementsAre("already other drink active", "", "already full health"));
  EXPECT_EQ(store().userInfo->activeDrinkId, 41);
  ExpectAgreement();
}

TEST_F(ActionDialogs, WhatThePlayerCannotAffordIsNotSent) {
  Advance({.coins = 9, .mutagens = 1});
  store().BuyMonster(kBo, report());
  store().Scan(0, 0, [&](auto word, auto) { report()(word); });
  calls().UseConsumableItem(1, ItemType::Cookie, 2, report());
  calls().BuyInventorySlot(ItemBoxType::CookieBox, report());
  // Checked before Results, which steps frames until the queue is idle and would hide a call that
  // had been sent.
  EXPECT_TRUE(BackendAPI::instance().isIdle());
  EXPECT_EQ(Results(), (Words{"not enough", "not enough", "not enough hard", "not enough"}));
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 4u);
}

TEST_F(ActionDialogs, TheThanksForARatingShowOnce) {
  for (const auto& [reward, text] : {std::pair{0, "250 coins"}, {13, "discovered Bo"}, {-2, "means a lot"}}) {
    store().rateNeedShowThankYou = reward;
    store().ShowRateThankYouDialog();
    // This second call must open nothing: another dialog would still show the text after the one
    // tap on OK, and the script would fail.
    store().ShowRateThankYouDialog();
    Play(fmt::format("wait \"{0}\"\ntap \"OK\"\nwait not \"{0}\"", text));
  }
}

}  // namespace
}  // namespace fk
