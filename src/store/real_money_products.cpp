// Connects the offers that cost real money with the billing service.
#include <algorithm>

#include "backend/backend_calls.h"
#include "core/internet_connectivity_manager.h"
#include "dialogs/dialogs_manager.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "store/billing/iaps.h"
#include "store/paid_purchases.h"
#include "store/store_offer.h"

namespace fk {
namespace {

namespace IAPs = qrvPlugin::IAPs;

// Looks through the offers of every list and visits those priced in real money. An offer without a
// price is skipped, since the cast of a null pointer gives null. The price is passed as mutable so
// that the billing item can be attached to it.
void ForEachProduct(const AllPersistentInfo& store,
                    const std::function<void(const std::shared_ptr<StoreOffer>&, StoreGoodsIAP&)>& visit) {
  for (const auto& list : store.allStoreOffers_list) {
    for (const auto& offer : list->items) {
      if (auto* price = dynamic_cast<StoreGoodsIAP*>(offer->forStoreGoods.get())) visit(offer, *price);
    }
  }
}

}  // namespace

void AllPersistentInfo::LoadIAPsInfo() {
  IAPs::ProductTypes products;
  ForEachProduct(*this, [&](const auto&, const StoreGoodsIAP& price) {
    const std::pair product(price.productId, IAPs::IAPType::Consumable);
    // Offers may share a product id, which is then registered just once.
    if (std::ranges::find(products, product) == products.end()) products.push_back(product);
  });
  Parameters parameters;
  IAPs::CrossPlatform::Init(products, parameters);

  const auto link = [this](const std::vector<std::shared_ptr<IAPs::IAPItem>>& known) {
    ForEachProduct(*this, [&](const std::shared_ptr<StoreOffer>& offer, StoreGoodsIAP& price) {
      const auto found = std::ranges::find(known, price.productId, &IAPs::IAPItem::id);
      // A product that billing does not report gets no map entry, and StoreOffer::IsAvailable
      // keeps its offer hidden while nativeItem is null.
      if (found == known.end()) return;
      price.nativeItem = *found;
      allIAPs_productId_to_StoreOffer.Add(price.productId, offer);
    });
    // At a cold start the load sequence's own check comes too early.
    if (userDataStatus() == UserDataStatus::UpToDate) CheckForUnfulfilledConsumables();
  };
  IAPs::CrossPlatform::GetAvailableItems({this, link});
}

void AllPersistentInfo::CheckForUnfulfilledConsumables() {
  // This check waits while the store is open; a caller that must deliver even then uses
  // DeliverUndeliveredPurchases directly.
  if (DialogsManager::instance().IsDialogStoreVisible()) return;
  DeliverUndeliveredPurchases();
}

void DeliverUndeliveredPurchases() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (!InternetConnectivityManager::instance().isConnected() || !store.userInfo->deviceId) return;
  // A copy, because an answer may come at once.
  const auto offers = store.allIAPs_productId_to_StoreOffer;
  for (const auto& [productId, offer] : offers) {
    // The link step sets nativeItem before it adds the offer to the map, which is why neither
    // pointer is tested here.
    if (offer->forStoreGoods->Is<StoreGoodsIAP>()->nativeItem->type() != IAPs::IAPType::Consumable) continue;
    // The offer is captured by value, so it stays alive until the answer comes, even if a reload
    // replaces the lists meanwhile.
    const auto deliver = [offer](const std::string&, int code,
                                 const std::shared_ptr<IAPs::IAPPurchasedItem>& purchase) {
      // Other codes are ignored: without an owned purchase there is nothing to deliver.
      if (code == IAPs::kOwned) BackendCalls::instance().BuyStoreOffer(offer, nullptr, purchase);
    };
    IAPs::CrossPlatform::IsPurchased(productId, {&store, deliver});
  }
}

}  // namespace fk
