/*
 * Plays scripted taps on the crafting screen and compares the cards with the player's store, from
 * plain crafting and buying of inputs to new-recipe marks, tab memory and the tutorial. Most tests
 * open the cookies tab first and then address cards by their place in the list. Some change the
 * store directly to reach a state that taps alone would take long to reach; the screen has to be
 * opened or updated afterwards to show it.
 */
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "records/recipe.h"
#include "screens/crafting_rows.h"
#include "screens/crafting_screen_actions.h"
#include "screens/inventory/inventory_item_controller.h"
#include "state/all_persistent_info.h"
#include "tests/backend/action_test.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/list_controller.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

class CraftingScreen : public ActionTest {
 public:
  // The first recipe makes it, of two of ingredient 1 and one of ingredient 4.
  static constexpr int kFirstCookie = 4;

  void OpenCookies() { Play("tap Crafting\n wait 1\n tap CookiesTab\n wait 1"); }
  // The index is the card's place in the sorted list and not a recipe id: card 0 makes cookie 4.
  static CraftingSlotItem& Card(int index) {
    return *Ref(Ref(FindObject(fmt::format("Recipe_{}", index)))->Get<CraftingSlotItem>());
  }
  static int cookies() { return Item::GetOwnedItemCount(kFirstCookie, ItemType::Cookie); }
};

TEST_F(CraftingScreen, CraftingLowersTheInputsAndLightsAMark) {
  OpenCookies();
  CraftingSlotItem& card = Card(0);
  // The recipe's two inputs sit in places 1 and 2, so place 0 is switched off.
  EXPECT_FALSE(card.from_icon[0]->object().activeSelf());
  EXPECT_EQ(card.from_text[1]->text(), "2/2");
  EXPECT_EQ(card.from_text[1]->color(), card.enoughItemsColor);
  EXPECT_EQ(card.craftButtonText->text(), "Craft");

  Play("tap Recipe_0/Card/Craft\n expect sound CraftItem");
  EXPECT_EQ(card.quantityFrame->quantity(), 1);
  // The one craft used up both pieces of ingredient 1 and the single piece of ingredient 4. The
  // same card object is read before and after, so it must be refreshed in place.
  EXPECT_EQ(card.from_text[1]->text(), "0/2");
  EXPECT_EQ(card.from_text[2]->text(), "0/1");
  EXPECT_EQ(card.from_text[2]->color(), card.notEnoughItemsColor);
  EXPECT_EQ(card.craftButtonText->text(), "Craft <img>Icons/currencySoft</img>");
  EXPECT_EQ(card.AssignItemVisuals(0, Item::GetItem(1, ItemType::Ingredient), 2, 1), 30);
  ExpectAgreement();

  // In a narrow frame the caption gives up the space between the word and the coin picture. The
  // text is chosen while the content is updated, so resizing alone would not change it.
  card.craftButtonText->SetFrame({0, 0, 0.5f, 1});
  card.UpdateItemContent(card.recipe());
  EXPECT_EQ(card.craftButtonText->text(), "Craft<img>Icons/currencySoft</img>");
}

TEST_F(CraftingScreen, SellsTheMissingInputsUntilTheStackIsFull) {
  OpenCookies();
  Play("tap Recipe_0/Card/Craft\n wait 1");
  // The first craft used the player's own ingredients. Each further one buys a full set for 55
  // coins, leaving 395 and then 340.
  for (const int coinsLeft : {450 - 55, 450 - 110}) {
    Play("tap Recipe_0/Card/Craft\n wait \"Craft 55\"\n tap \"Craft 55\"\n wait 1");
    EXPECT_EQ(coins(), coinsLeft);
  }
  // One cookie from owned inputs and two from bought ones make a stack of 3. The next attempt ends
  // in a message, and neither cookies nor coins change.
  Play("tap Recipe_0/Card/Craft\n wait \"OK\"\n expect \"3\"\n tap \"OK\"");
  EXPECT_EQ(cookies(), 3);
  EXPECT_EQ(coins(), 340);
  ExpectAgreement();
}

TEST_F(CraftingScreen, ItemsTellHowTheyAreMade) {
  OpenCookies();
  Play("tap Recipe_0/Card/Output\n wait \"Recipe:\"\n tap \"OK\"\n wait 1");
  Play("tap Recipe_0/Card/Input_1\n wait \"You know no recipe\"\n expect \"Acorn Flour\"\n tap \"OK\"\n wait 1");

  // A copy under a new id gives the same cookie a second recipe. It goes into both the list and
  // the lookup by id, since the test fills these separately and they should agree.
  auto second = std::make_shared<Recipe>(*Card(0).recipe());
  second->id = 900;
  store().allRecipes_list.push_back(second);
  store().allRecipes.Add(second->id, second);
  Play("tap Recipe_0/Card/Output\n wait \"one of 2\"");
}

TEST_F(CraftingScreen, ALevelUpBringsRecipesThatAreMarkedUntilSeen) {
  OpenCookies();
  EXPECT_EQ(CraftingListItemInfo::GetRecipesCount(), 1);
  Play("tap Back\n wait 1");

  store().userInfo->maxMonsterLevel = 2;
  store().newCookiesDiscovered = {3};
  store().newDrinksDiscovered = {19};
  Play("tap Crafting\n wait 1");
  // The count is 2 although cards 0, 1 and 2 exist and card 3 does not, which fits rows of two
  // cards rather than single recipes.
  EXPECT_EQ(CraftingListItemInfo::GetRecipesCount(), 2);
  EXPECT_FALSE(FindObject("Recipe_3"));
  EXPECT_FALSE(Card(1).isNewObject->activeSelf());
  EXPECT_TRUE(Card(2).isNewObject->activeSelf());

  Play("wait 3");
  EXPECT_FALSE(Card(2).isNewObject->activeSelf());
  EXPECT_TRUE(store().newCookiesDiscovered.empty());
  // The cookies have been seen, but drink 19 is still new and keeps the badge lit.
  EXPECT_TRUE(FindObject("Crafting/NewBadge"));

  Play("tap DrinksTab\n wait 1");
  // A short stay on the tab does not yet clear its discoveries. Leaving the tab does, even before
  // the longer wait that cleared the cookies above, and with the last one the badge goes too.
  EXPECT_EQ(store().newDrinksDiscovered, std::vector{19});
  Play("tap IngredientsTab");
  EXPECT_TRUE(store().newDrinksDiscovered.empty());
  EXPECT_FALSE(FindObject("Crafting/NewBadge"));
}

// Tab numbers differ between the two screens: 1 is drinks in the inventory but cookies in
// crafting. The kind of item has to be translated on the way, because passing the bare number on
// would open the wrong tab.
TEST_F(CraftingScreen, KeepsTheKindOfItemOnTheWayToAndFromTheInventory) {
  Play("tap Crafting\n wait 1\n tap DrinksTab\n tap Inventory\n wait 1\n expect store /prevInventoryTab 1");
  Play("tap CookiesTab\n tap Crafting\n wait 1\n expect store /prevCraftingTab 1");
  Play("tap IngredientsTab\n tap Inventory\n wait 1\n expect store /prevInventoryTab 0");
}

TEST_F(CraftingScreen, ATapBetweenTheCardsDoesNothing) {
  OpenCookies();
  Play("tap 629 280");
  // The inputs for one cookie are in hand, so a tap that reached the Craft button would have made
  // one.
  EXPECT_EQ(cookies(), 0);
}

TEST_F(CraftingScreen, CardsKeepTheirItemsWhileThePlayersDataIsFetchedAgain) {
  OpenCookies();
  // Kept as a copy, since the card's own text may be rewritten by the updates below.
  const std::string shown = Card(0).to_name->text();
  ListController& list =
      *Ref(MenuScreenToSceneObjectLinker::instance()->screenCrafting->Get<CraftingScreenActions>())->craftingList;
  // While the player's data is being fetched again no item can be looked up.
  AllPersistentInfo::SetUserDataStatus(AllPersistentInfo::UserDataStatus::NotAvailable);
  // Updating the list now must neither hide the card nor blank its name; the same is checked again
  // once the data is back.
  list.UpdateList(0);
  Play("wait 1");
  EXPECT_TRUE(Card(0).object().activeSelf());
  EXPECT_EQ(Card(0).to_name->text(), shown);
  AllPersistentInfo::SetUserDataStatus(AllPersistentInfo::UserDataStatus::UpToDate);
  list.UpdateList(0);
  Play("wait 1");
  EXPECT_TRUE(Card(0).object().activeSelf());
  EXPECT_EQ(Card(0).to_name->text(), shown);
}

TEST_F(CraftingScreen, TheTutorialLeadsFromTheTabsToTheFirstCookie) {
  store().userInfo->tutorialProgress = static_cast<int>(TutorialStates::Fight1);
  TutorialManager::instance().MarkStep(TutorialStates_Crafting::Crafting);
  // Each hint is waited for before its Next button is tapped. The script never taps the cookies
  // tab itself, yet that step has to be reported before the part is done.
  Play(R"(tap Crafting
          wait "Recipes are sorted"
          wait 1
          tap TutorialNext
          wait "A recipe shows"
          wait 1
          tap TutorialNext
          wait "your first cookie"
          wait 1
          tap Recipe_0/Card/Craft
          wait 1
          expect event "Tutorial:Crafting:CookiesTab"
          expect event "Tutorial:Crafting:_Done")");
  EXPECT_EQ(cookies(), 1);
  EXPECT_TRUE(store().userInfo->HasFinishedTutorial(TutorialStates::Crafting));
  EXPECT_FALSE(TutorialManager::instance().active());
}

}  // namespace
}  // namespace fk
