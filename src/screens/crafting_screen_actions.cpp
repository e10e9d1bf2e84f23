/*
 * Drives the crafting screen from entry to exit. Entering rebuilds the recipe lists if they are
 * out of date, ties each tab's badge to the store's list of new recipes, and only then activates a
 * tab, because the list shown comes from those recipes. OnTabChange records the tab and refills
 * the one card list that the tabs share. Taps on its cards arrive in OnListItemButtonClick, which
 * marks the recipe as seen and then opens an item's dialog or asks the backend to craft.
 */
#include "screens/crafting_screen_actions.h"

#include <algorithm>
#include <tuple>

#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "screens/crafting_rows.h"
#include "screens/crafting_tutorial.h"
#include "screens/item_message.h"
#include "screens/screen_parts.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/tab_manager.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// What each tab makes, and the store's list of its recipes that are still new.
struct Tab {
  ItemType output;
  std::vector<int> AllPersistentInfo::* newRecipes;
};
// The index is the tab's number, so the order must match kIngredientsTab, kCookiesTab and
// kDrinksTab.
constexpr Tab kTabs[] = {{ItemType::Ingredient, &AllPersistentInfo::newIngredientsDiscovered},
                         {ItemType::Cookie, &AllPersistentInfo::newCookiesDiscovered},
                         {ItemType::Drink, &AllPersistentInfo::newDrinksDiscovered}};

TopRowActions& TopRow() { return *Ref(MenuScreenToSceneObjectLinker::instance()->screenTopRow->Get<TopRowActions>()); }

void ShowScreen(bool shown) {
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenCrafting}, shown, &TopRowActions::craftingButton);
}

}  // namespace

// Compares field by field: order 1 at level 9 comes before order 2 at level 3. The id settles full
// ties, since std::ranges::sort does not keep equal elements in place.
bool CraftingScreenActions::RecipeListSorter::operator()(const std::shared_ptr<Recipe>& a,
                                                         const std::shared_ptr<Recipe>& b) const {
  return std::tie(a->sortingOrder, a->availableFromLevel, a->id) <
         std::tie(b->sortingOrder, b->availableFromLevel, b->id);
}

void CraftingScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  // Must be set before a tab is activated, because the first OnTabChange after entry uses it up.
  justEnteredToScreen = true;
  screenEnterTime = Time::unscaled();
  ShowScreen(true);
  UpdateRecipesLists();

  for (int tab = 0; tab < kTabCount; ++tab) {
    // The tab is captured by value, as the badge calls this after the loop has ended. The explicit
    // return type makes it hand out the store's own list, not a copy.
    BadgeOf(tab).newItems = [tab]() -> std::vector<int>& {
      return AllPersistentInfo::instance().*kTabs[tab].newRecipes;
    };
    BadgeOf(tab).notifyAboutChanges = &NotifyAboutNewAttributeChanges;
  }

  const AllPersistentInfo& store = AllPersistentInfo::instance();
  if (CraftingTutorial::IsDue()) {
    tabManager->ActivateTab(kCookiesTab);
    CraftingTutorial::Begin(*tabManager, kCookiesTab);
  } else if (sender.stateMachine.PrevState() == MenuStates::i().inventory) {
    // Inventory tab 0 opens tab 1, the cookies, and inventory tab 1 opens tab 2, the drinks.
    tabManager->ActivateTab(store.prevInventoryTab + 1);
  } else {
    tabManager->ActivateTab(store.prevCraftingTab);
  }
  for (int tab = 0; tab < kTabCount; ++tab) BadgeOf(tab).SetAttributeVisibility();
}

void CraftingScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  craftingList->DisableAllVisibleNewAttributes();
  tabManager->DeactivateTabs();
  ShowScreen(false);
}

TabAttributeManager& CraftingScreenActions::BadgeOf(int tab) const {
  return *Ref(tabManager->tabs.at(tab)->object().Get<TabAttributeManager>());
}

void CraftingScreenActions::UpdateRecipesLists() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const int level = store.userInfo->maxMonsterLevel;
  // The level falls when another account is restored.
  if (level == prevMaxUserOwnedMonsterLevel_ && store.allRecipesVersion == prevRecipesVersion_) return;
  prevMaxUserOwnedMonsterLevel_ = level;
  prevRecipesVersion_ = store.allRecipesVersion;

  for (int tab = 0; tab < kTabCount; ++tab) {
    RecordList<Recipe>& recipes = recipesByTab_[tab] = store.allRecipes_list;
    // Recipes whose product cannot be found go too: OnListItemButtonClick dereferences to()
    // without a check.
    std::erase_if(recipes, [&](const auto& recipe) {
      return recipe->to_type != kTabs[tab].output || !recipe->IsAvailable(level) || !recipe->to();
    });
    std::ranges::sort(recipes, recipeListSorter);
  }
}

void CraftingScreenActions::OnTabChange(int newTab) {
  // Reads and clears the flag in one step. Later changes of tab clear the marks on the cards still
  // visible, before the list is refilled.
  if (!std::exchange(justEnteredToScreen, false)) craftingList->DisableAllVisibleNewAttributes();
  // Comes before the refill and the test for emptiness, since currentListRecipes() goes by
  // currentTab_. The stored copy reopens the same tab at the next entry.
  currentTab_ = AllPersistentInfo::instance().prevCraftingTab = newTab;
  craftingList->InitializeList(&CraftingListItemInfo::GetRecipesCount,
                               {this, &CraftingScreenActions::OnListItemButtonClick}, &BadgeOf(newTab), 0);
  noRecipesObject->SetActive(currentListRecipes().empty());
}

// One handler serves all parts of a card and tells them apart by comparing objects. A tap on any
// other part only clears the mark for new recipes.
void CraftingScreenActions::OnListItemButtonClick(ITouchable* sender, TouchAndMouse) {
  const auto* const touched = dynamic_cast<TouchableSceneObject*>(sender);
  if (!touched) return LogError("OnListItemButtonClick(): tgo == null");
  // The row itself shows between the cards, and beside the last of an odd number.
  if (touched->object().Get<CraftingListItemInfo>()) return;
  const auto* const card = touched->object().GetInParents<CraftingSlotItem>();
  if (!card) return LogError("CraftingSlotItem script == null");

  const std::shared_ptr<Recipe> recipe = card->recipe();
  card->isNewObject->SetActive(false);
  BadgeOf(currentTab_).MarkSeen(recipe->id);
  BadgeOf(currentTab_).SetAttributeVisibility();

  const Action refresh{this, [this] { craftingList->UpdateList(); }};
  if (touched == card->to_button) return ItemInfoDialog(*recipe->to(), recipe, refresh);
  if (touched == card->craftButton) return BackendCalls::instance().CraftItemFromRecipe(*recipe, refresh);
  for (int i = 0; i < CraftingSlotItem::kInputCount; ++i) {
    // The owning scene objects are compared here. The input's dialog gets no recipe and so looks
    // one up itself.
    if (&touched->object() == &card->from_icon[i]->object()) return ItemInfoDialog(*card->from_item[i], {}, refresh);
  }
}

void CraftingScreenActions::NotifyAboutNewAttributeChanges() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Stays lit until all three lists are empty: one new drink is enough.
  TopRow().craftingAttn->SetActiveAndRestoreInitialState(
      std::ranges::any_of(kTabs, [&](const Tab& tab) { return !(store.*tab.newRecipes).empty(); }));
}

std::string CraftingScreenActions::ConstructRecipeString(const Recipe& recipe) {
  std::string text;
  for (const auto& [item, count] : CraftingSlotItem::InputsOf(recipe)) {
    if (!text.empty()) text += " + ";
    text += fmt::format("{}<img>{}</img>", count, VisualItemsLoader::GetItemIconResourcePath(*item));
  }
  return text;
}

void CraftingScreenActions::ItemInfoDialog(const Item& item, std::shared_ptr<Recipe> recipe, Action updateItemVisuals) {
  const RecordList<Recipe> available = Recipe::GetAvailableRecipesFor(item);
  // A recipe passed in wins over the first available one, while the number in the text still
  // counts all that are available.
  if (!recipe && !available.empty()) recipe = available.front();

  std::string text = item.description();
  if (!text.empty()) text += "\n\n";
  if (!recipe) {
    text += Translate("ITEM_NOT_CRAFTABLE");
  } else if (available.size() > 1) {
    text += Translate("ITEM_MULTIPLE_RECIPES", ConstructRecipeString(*recipe), static_cast<int>(available.size()));
  } else {
    text += Translate("ITEM_ONE_RECIPE", ConstructRecipeString(*recipe));
  }

  DialogsManager::Message message = ItemMessage(item, std::move(text));
  if (recipe) {
    message.actionButtonText = Translate("CRAFT");
    // The dialog outlives this call, so the recipe and the callback are captured by value.
    message.onAction = [recipe, updateItemVisuals] {
      BackendCalls::instance().CraftItemFromRecipe(*recipe, updateItemVisuals);
      return true;
    };
  }
  DialogsManager::instance().ShowDialog(message);
}

}  // namespace fk
