// Buying an offer, and granting its goods.
#include "backend/backend_calls.h"

namespace fk {

// TODO: grant the goods, and net their currencies into the price.
void BackendCalls::AddStoreGoodsLocally(const StoreGoodsBase&, std::optional<UserCurrencies>&,
                                        std::optional<CraftingItemAmounts>&, int) {}

// TODO: report the goods.
void BackendCalls::AddStoreGoodsToAnalytics(const StoreGoodsBase&, const std::string&, const std::string&) {}

}  // namespace fk
