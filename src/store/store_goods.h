// What an offer gives, and what it costs.
#pragma once

#include <string>

#include "engine/json_fwd.h"
#include "records/item_types.h"
#include "records/localized_texts.h"
#include "records/record_map.h"

namespace fk {

template <class Base>
class RecordTypes;

class StoreGoodsBase {
 public:
  static constexpr char _itemSeparator[] = "  ";

  explicit StoreGoodsBase(int amount = 0) : amount_(amount) {}
  virtual ~StoreGoodsBase() = default;

  virtual int amount() const { return amount_; }
  void SetAmount(int amount) { amount_ = amount; }

  // TODO: each kind's caption.
  virtual std::string GetCaption(const std::string& /*itemSeparator*/, bool /*noIcons*/) const { return ""; }
  std::string caption() const { return GetCaption(_itemSeparator, false); }

  virtual void MapJson(JsonMapper& json);

 private:
  int amount_;
};

void RegisterRecordTypes(RecordTypes<StoreGoodsBase>& types);

// Coins.
class StoreGoodsCurrency1 : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
};

// Mutagens.
class StoreGoodsCurrency2 : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
};

class StoreGoodsMonsterSlot : public StoreGoodsBase {
 public:
  using StoreGoodsBase::StoreGoodsBase;
};

class StoreGoodsCraftingItem : public StoreGoodsBase {
 public:
  StoreGoodsCraftingItem() = default;
  StoreGoodsCraftingItem(int itemId, ItemType itemType, int amount)
      : StoreGoodsBase(amount), itemId(itemId), itemType(itemType) {}

  void MapJson(JsonMapper& json) override;

  int itemId = 0;
  ItemType itemType{};
};

// Several goods at once.
class StoreGoodsPack : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
  void MapJson(JsonMapper& json) override;

  LocalizedTexts captions;
  RecordList<StoreGoodsBase> listOfItems;
};

// A price in real money: one product of the billing service.
// TODO: the link to the billing service's product.
class StoreGoodsIAP : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
  void MapJson(JsonMapper& json) override;

  std::string productId;
  float basePriceUSD = 0;
};

// The price of watching one video.
class StoreGoodsRewardedAd : public StoreGoodsBase {
 public:
  int amount() const override { return 1; }
};

}  // namespace fk
