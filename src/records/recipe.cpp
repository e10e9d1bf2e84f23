/*
 * Selects the catalogue's recipes for an item by the player's highest monster level, and prices
 * the inputs the player is short of by combining each item's owned count with its two prices.
 */
#include "records/recipe.h"

#include "engine/json.h"
#include "protocol/formulas.h"
#include "protocol/hash_text.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {

RecordList<Recipe> Recipe::GetAvailableRecipesFor(const Item& item) {
  const AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  // An empty list therefore also means that the player data is not available yet.
  if (!store) return {};
  RecordList<Recipe> recipes;
  for (const auto& recipe : store->allRecipes_list) {
    // An item is identified by type and id together, as in Item::GetItem.
    const bool makesItem = recipe->to_type == item.itemType() && recipe->to_id == item.id;
    if (makesItem && recipe->IsAvailable(store->userInfo->maxMonsterLevel)) recipes.push_back(recipe);
  }
  return recipes;
}

double Recipe::CostOfOneFromItem(int neededCount, int ownedCount, double priceCurrency1, double priceCurrency2) const {
  return protocol::CostOfMissingInput(neededCount, ownedCount, buyForCurrency, priceCurrency1, priceCurrency2);
}

double Recipe::CostOfMissingItems() const {
  double cost = 0;
  for (const Input& input : inputs()) {
    // An input without an item is skipped and adds nothing to the sum.
    if (const auto item = Item::GetItem(input.id, input.type)) {
      cost += CostOfOneFromItem(input.count, item->GetOwnedItemCount(), item->priceCurrency1, item->priceCurrency2);
    }
  }
  return cost;
}

std::string Recipe::ToString() const {
  // The item types and input counts are in the JSON but not in this text.
  return protocol::HashText(id, availableFromLevel, sortingOrder, buyForCurrency, from1_id, from2_id, from3_id, to_id);
}

void Recipe::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, availableFromLevel, sortingOrder, buyForCurrency, from1_type, from1_id, from1_count,
               from2_type, from2_id, from2_count, from3_type, from3_id, from3_count, to_type, to_id);
}

}  // namespace fk
