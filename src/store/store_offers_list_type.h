#pragma once

namespace fk {

// The tabs of the store. The first three also name what a player can lack: coins, mutagens, monster slots.
enum class StoreOffersListType { SoftCurency = 1, HardCurrency = 2, MonsterSlots = 3, SpecialOffers = 4 };

}  // namespace fk
