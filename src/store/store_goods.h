// What an offer gives, and what it costs.
#pragma once

#include <string>

#include "engine/json_fwd.h"
#include "records/item_types.h"
#include "records/localized_texts.h"
#include "records/record_map.h"

namespace fk {

namespace qrvPlugin::IAPs {
class IAPItem;
}

template <class Base>
class RecordTypes;

class StoreGoodsBase {
 public:
  static constexpr char _itemSeparator[] = "  ";

  explicit StoreGoodsBase(int amount = 0) : amount_(amount) {}
  virtual ~StoreGoodsBase() = default;

  virtual int amount() const { return amount_; }
  void SetAmount(int amount) { amount_ = amount; }

  // With pictures in the line, for labels, or as plain text. The separator stands between the items of a pack.
  virtual std::string GetCaption(const std::string& /*itemSeparator*/, bool /*noIcons*/) const { return ""; }
  std::string caption() const { return GetCaption(_itemSeparator, false); }

  // The goods as that kind, or null.
  template <class Kind>
  const Kind* Is() const {
    return dynamic_cast<const Kind*>(this);
  }
  std::string typeName() const;
  // In analytics: "Coins", "Mutagens" or "MonsterSlots"; null for the other kinds.
  const char* resourceName() const;

  virtual void MapJson(JsonMapper& json);

 private:
  int amount_;
};

void RegisterRecordTypes(RecordTypes<StoreGoodsBase>& types);

// Coins.
class StoreGoodsCurrency1 : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
};

// Mutagens.
class StoreGoodsCurrency2 : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
};

class StoreGoodsMonsterSlot : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
};

class StoreGoodsCraftingItem : public StoreGoodsBase {
 public:
  StoreGoodsCraftingItem() = default;
  StoreGoodsCraftingItem(int itemId, ItemType itemType, int amount)
      : StoreGoodsBase(amount), itemId(itemId), itemType(itemType) {}

  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
  void MapJson(JsonMapper& json) override;

  int itemId = 0;
  ItemType itemType{};
};

// Several goods at once.
class StoreGoodsPack : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
  void MapJson(JsonMapper& json) override;

  LocalizedTexts captions;
  RecordList<StoreGoodsBase> listOfItems;
};

// A price in real money: one product of the billing service.
class StoreGoodsIAP : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
  void MapJson(JsonMapper& json) override;

  std::string productId;
  float basePriceUSD = 0;
  // Linked anew after every load, and never saved. Null while the shop has not reported the product.
  std::shared_ptr<qrvPlugin::IAPs::IAPItem> nativeItem;
};

// The price of watching one video.
class StoreGoodsRewardedAd : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
  std::string GetCaption(const std::string& itemSeparator, bool noIcons) const override;
};

}  // namespace fk
