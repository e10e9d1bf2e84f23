#pragma once

#include "records/storage_entity.h"

namespace fk {

// The player's two currencies, or a price in them. A new record holds a new player's amounts, not zeros.
class UserCurrencies : public UserStorageEntity {
 public:
  using UserStorageEntity::UserStorageEntity;
  UserCurrencies() = default;
  UserCurrencies(int currency1, int currency2) : currency1(currency1), currency2(currency2) {}

  std::string entityType() const override { return "UserCurrencies"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  int currency1 = 450;  // Coins.
  int currency2 = 25;   // Mutagens.
};

}  // namespace fk
