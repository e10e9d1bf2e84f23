// What the player collects, crafts and uses: ingredients, cookies (cast in a fight) and drinks.
#pragma once

#include <memory>

#include "fight/castable_in_fight.h"
#include "records/item_types.h"
#include "records/localized_texts.h"
#include "records/record_map.h"
#include "records/storage_entity.h"

namespace fk {

// The look-ups give null or 0, never an error, while the player data is not available and for an unknown id or kind.
// T is ItemIngredient, ItemCookie or ItemDrink.
class Item : public PersistentStorageEntity {
 public:
  // The catalogue.
  static std::shared_ptr<Item> GetItem(int id, ItemType itemType);
  template <class T>
  static std::shared_ptr<T> GetItem(int id);

  // What the player owns. Counts stay at 0 or above, and for cookies and drinks within one box slot; AddToOwnedCount
  // returns the part of `howMuch` that was applied.
  static int GetOwnedItemCount(int id, ItemType itemType);
  static int AddToOwnedCount(int id, ItemType itemType, int howMuch);
  static int GetUsedSlotsCount(ItemType itemType);
  int GetOwnedItemCount() const { return GetOwnedItemCount(id, itemType()); }
  int AddToOwnedCount(int howMuch) const { return AddToOwnedCount(id, itemType(), howMuch); }

  // Picks, weighted by rarity, among the items that the level allows. Null when there is none.
  template <class T>
  static std::shared_ptr<T> GetRandomItem(int maxUserOwnedMonsterLevel);
  template <class T>
  static std::shared_ptr<T> GetRandomItem(int maxUserOwnedMonsterLevel, const RecordList<T>& allItems_list);
  // One that is not among `existingItems`; null when a few draws bring none.
  template <class T>
  static std::shared_ptr<T> GetNewRandomItem(const RecordList<T>& existingItems, int maxUserOwnedMonsterLevel);

  virtual ItemType itemType() const = 0;
  std::string name() const { return TextByLanguage(names); }
  virtual std::string description() const { return TextByLanguage(descriptions); }
  // Fixed at first use.
  const std::string& analyticsName() const;

  std::string ToString() const override;
  virtual void MapJson(JsonMapper& json);

  LocalizedTexts names;
  LocalizedTexts descriptions;
  std::string icon;
  double priceCurrency1 = 0;
  double priceCurrency2 = 0;
  int rarity = 0;  // Its weight in random picks, normally a Rarity value.
  int availableFromLevel = 0;

 protected:
  // The catalogue's description, if any, with `line` below it.
  std::string DescriptionAbove(const std::string& line) const;

 private:
  mutable std::string analyticsName_;
};

class ItemIngredient : public Item {
 public:
  ItemType itemType() const override { return ItemType::Ingredient; }
  std::string entityType() const override { return "ItemIngredient"; }
};

class ItemCookie : public Item, public ICastableInFight {
 public:
  bool HasBufDebuf() const { return ICastableInFightHelpers::HasBufDebuf(*this); }
  bool HasHeal() const { return ICastableInFightHelpers::HasHeal(*this); }
  bool HasDamage() const { return ICastableInFightHelpers::HasDamage(*this); }

  ItemType itemType() const override { return ItemType::Cookie; }
  std::string description() const override;
  std::string entityType() const override { return "ItemCookie"; }
  void MapJson(JsonMapper& json) override;
};

class ItemDrink : public Item {
 public:
  ItemType itemType() const override { return ItemType::Drink; }
  std::string description() const override;
  std::string entityType() const override { return "ItemDrink"; }
  void MapJson(JsonMapper& json) override;

  DrinkType type{};
  double paramDouble = 0;  // Its strength; for healing over time, the factor on the rate.
  int paramInt = 0;        // How many seconds a boost lasts.
};

// How many of one item the player has. A record stays when its count falls to 0.
template <class T>
class OwnedItem {
 public:
  OwnedItem() = default;
  OwnedItem(int itemId, int count) : count(count) { SetItemId(itemId); }

  int itemId() const { return itemId_; }
  void SetItemId(int id);
  // Null for as long as Item::GetItem gives none.
  const std::shared_ptr<T>& baseItem() const;

  std::string ToString() const;
  void MapJson(JsonMapper& json);

  int count = 0;

 private:
  int itemId_ = 0;
  mutable std::shared_ptr<T> baseItem_;
};

// A priced service, such as the map scan.
class OtherItem : public PersistentStorageEntity {
 public:
  std::string entityType() const override { return "OtherItem"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  std::string name;
  int priceCurrency1 = 0;
  int priceCurrency2 = 0;
};

}  // namespace fk
