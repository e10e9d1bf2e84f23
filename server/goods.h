#pragma once

#include <vector>

#include <boost/describe.hpp>

namespace fk::server {

// Item types, as they travel.
inline constexpr int kIngredient = 1;
inline constexpr int kCookie = 2;
inline constexpr int kDrink = 3;

// Coins and mutagens: a balance, or a price.
struct Currencies {
  int currency1 = 0;
  int currency2 = 0;
  bool operator==(const Currencies&) const = default;
};
BOOST_DESCRIBE_STRUCT(Currencies, (), (currency1, currency2))

struct ItemStack {
  int itemType = 0;
  int itemId = 0;
  int amount = 0;
  bool operator==(const ItemStack&) const = default;
};
BOOST_DESCRIBE_STRUCT(ItemStack, (), (itemType, itemId, amount))

// All that an offer or a reward gives, with its packs unpacked.
struct Goods {
  Currencies currencies;
  int monsterSlots = 0;
  std::vector<ItemStack> items;
  bool operator==(const Goods&) const = default;
};
BOOST_DESCRIBE_STRUCT(Goods, (), (currencies, monsterSlots, items))

}  // namespace fk::server
