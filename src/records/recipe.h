#pragma once

#include <array>

#include "records/item.h"

namespace fk {

// Crafts one item from up to three others.
class Recipe : public PersistentStorageEntity {
 public:
  struct Input {
    ItemType type;
    int id;  // Below 0: no input.
    int count;
  };

  // The recipes for an item that the player's level allows, in catalogue order.
  static RecordList<Recipe> GetAvailableRecipesFor(const Item& item);

  std::array<Input, 3> inputs() const {
    return {{{from1_type, from1_id, from1_count},
             {from2_type, from2_id, from2_count},
             {from3_type, from3_id, from3_count}}};
  }
  std::shared_ptr<Item> from1() const { return Item::GetItem(from1_id, from1_type); }
  std::shared_ptr<Item> from2() const { return Item::GetItem(from2_id, from2_type); }
  std::shared_ptr<Item> from3() const { return Item::GetItem(from3_id, from3_type); }
  std::shared_ptr<Item> to() const { return Item::GetItem(to_id, to_type); }

  bool IsAvailable(int maxUserOwnedMonsterLevel) const { return maxUserOwnedMonsterLevel >= availableFromLevel; }

  // The price of buying what the player lacks, in the recipe's currency. An input unknown to the catalogue is free.
  double CostOfOneFromItem(int neededCount, int ownedCount, double priceCurrency1, double priceCurrency2) const;
  double CostOfMissingItems() const;

  std::string entityType() const override { return "Recipe"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  int availableFromLevel = 0;
  int sortingOrder = 0;
  int buyForCurrency = 0;  // 1: missing inputs cost coins. Anything else: mutagens.
  ItemType from1_type{};
  int from1_id = 0;
  int from1_count = 0;
  ItemType from2_type{};
  int from2_id = 0;
  int from2_count = 0;
  ItemType from3_type{};
  int from3_id = 0;
  int from3_count = 0;
  ItemType to_type{};
  int to_id = 0;
};

}  // namespace fk
