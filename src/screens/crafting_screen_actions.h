#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/screen_actions_base.h"
#include "records/record_map.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class Item;
class Recipe;

// The recipes that the player's level allows, in a tab for each kind of item that they make. It also runs the
// tutorial's crafting chapter, from the tabs on.
class CraftingScreenActions : public ScreenActionsBase {
 public:
  static constexpr int kIngredientsTab = 0;
  static constexpr int kCookiesTab = 1;
  static constexpr int kDrinksTab = 2;
  static constexpr int kTabCount = 3;

  // By sorting order, then level, then id.
  struct RecipeListSorter {
    bool operator()(const std::shared_ptr<Recipe>& a, const std::shared_ptr<Recipe>& b) const;
  };
  static constexpr RecipeListSorter recipeListSorter{};

  Ref<ListController> craftingList;
  // Each tab carries a TabAttributeManager, and the cookies' an entrance.
  Ref<TabManager> tabManager;
  // Stands in for the list of a tab without recipes.
  Ref<SceneObject> noRecipesObject;
  // The cards fly in only in this frame.
  float screenEnterTime = -1;
  bool justEnteredToScreen = true;

  const RecordList<Recipe>& currentListRecipes() const { return recipesByTab_[currentTab_]; }

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void OnTabChange(int newTab);
  void OnListItemButtonClick(ITouchable* sender, TouchAndMouse touch);

  // Does nothing while the player's level and the catalogue stay the same.
  void UpdateRecipesLists();
  // Keeps the top row's badge in step with those of the tabs.
  static void NotifyAboutNewAttributeChanges();

  // "2<img>...</img> + 1<img>...</img>"
  static std::string ConstructRecipeString(const Recipe& recipe);
  // Without a recipe, it offers the first that makes the item.
  static void ItemInfoDialog(const Item& item, std::shared_ptr<Recipe> recipe, Action updateItemVisuals);

 private:
  TabAttributeManager& BadgeOf(int tab) const;

  std::array<RecordList<Recipe>, kTabCount> recipesByTab_;
  int currentTab_ = kIngredientsTab;
  // What the lists were built for.
  int prevMaxUserOwnedMonsterLevel_ = 0;
  int prevRecipesVersion_ = 0;
};

}  // namespace fk
