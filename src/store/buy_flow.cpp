// Buying an offer: with coins or mutagens, with real money, or by watching a video.
#include <set>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "backend/result_word.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "platform/analytics.h"
#include "protocol/formulas.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "state/all_persistent_info.h"
#include "store/ads_manager.h"
#include "store/billing/iaps.h"
#include "store/paid_purchases.h"
#include "store/store_offer.h"
#include "ui/audio_manager.h"
#include "ui/list_controller.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

namespace IAPs = qrvPlugin::IAPs;
using Offer = std::shared_ptr<StoreOffer>;
using Purchase = std::shared_ptr<IAPs::IAPPurchasedItem>;
// Gets the result word, or none when the purchase ended before it reached the backend.
using OnEnd = Delegate<void(const std::optional<std::string>&)>;

constexpr char kLimitReached[] = "invalid item (max)";
constexpr char kLastVideo[] = "ok but with limit";
constexpr char kRedeemed[] = "redeemed";

// The purchases that are on their way to the backend, by token. A claim lives in its call's callback, so it also ends
// when the call is dropped. Granted ones are in the player's data, and wait only for billing to consume them.
struct Deliveries {
  // A token can outlast its call in the map, so finding it there is not enough: the weak pointer
  // expires once the callback that held the claim is gone.
  bool IsClaimed(const std::string& token) const { return claims.contains(token) && !claims.at(token).expired(); }

  std::map<std::string, std::weak_ptr<bool>> claims;
  std::set<std::string> granted;
};

// An empty word is plain success. The last video counts as well, so its goods stay added and its
// purchase stays counted.
bool IsAccepted(const std::string& word) { return word.empty() || word == kLastVideo; }

// Empty when the goods fit or the offer has none; otherwise a result word, which the callers
// report as it is.
std::string NoRoomFor(const StoreOffer& offer) {
  return offer.getStoreGoods ? BackendCalls::WhyStoreGoodsDoNotFit(*offer.getStoreGoods) : "";
}

// A negative maxPurchases means no limit, and nothing is counted. A first purchase starts from 0,
// and the floor keeps a purchase that is taken back from leaving a negative count: 0 - 1 stays 0.
void CountPurchase(const StoreOffer& offer, int change) {
  if (offer.maxPurchases < 0) return;
  int& count = AllPersistentInfo::instance().userInfo->storeOffers_maxPurchases[offer.id];
  count = std::max(count + change, 0);
}

void RefreshItemScreens() {
  const auto screens = MenuScreenToSceneObjectLinker::instance();
  if (!screens) return;
  const auto& machine = GlobalGameStateManager::instance().stateMachine;
  if (machine.IsCurrentState(MenuStates::i().crafting)) {
    screens->screenCrafting->GetInChildren<ListController>()->UpdateList();
  } else if (machine.IsCurrentState(MenuStates::i().inventory)) {
    screens->screenInventory->Get<InventoryScreenActions>()->UpdateInventoryScreenButtons();
  }
}

// Nothing for real money and for a video, which are paid elsewhere.
Money PriceOf(const StoreOffer& offer) {
  const StoreGoodsBase* price = offer.forStoreGoods.get();
  if (price && price->Is<StoreGoodsCurrency1>()) return {.coins = price->amount()};
  if (price && price->Is<StoreGoodsCurrency2>()) return {.mutagens = price->amount()};
  // A missing price, or one of another type, also ends in an empty Money, but leaves an error with
  // the offer's id.
  if (!price || !(price->Is<StoreGoodsIAP>() || price->Is<StoreGoodsRewardedAd>())) {
    LogError("Bad storeOffer.forStoreGoods type: {}; storeOffer.id: {}", price ? price->typeName() : "", offer.id);
  }
  return {};
}

// The product may have been bought again meanwhile, and that purchase is not delivered yet.
void Consume(const std::string& productId, const std::string& token) {
  IAPs::CrossPlatform::IsPurchased(productId, [=](const std::string& ownedToken, int code, const Purchase&) {
    // ConsumeItem takes only the product, so the tokens are compared first. On a mismatch nothing
    // is consumed, and the newer purchase stays owned until its own delivery.
    if (code == IAPs::kOwned && ownedToken == token) IAPs::CrossPlatform::ConsumeItem(productId);
  });
}

void ShowHandedBackDialog(const std::string& word, const std::string& price) {
  DialogsManager::Message message = ActionSteps::Notice("warning", Translate("DIALOG_NO_ROOM_TITLE"), "");
  // Deliver hands back for two words only, so whatever is not kSlotsFull here is kStackFull.
  message.contentRightText =
      word == ResultWord::kSlotsFull
          ? Translate("DIALOG_HANDED_BACK_SLOTS", protocol::kMaxMonsterSlots, price)
          : Translate("DIALOG_HANDED_BACK_STACK", AllPersistentInfo::maxCookieDrinkSlotsCapacity, price);
  DialogsManager::instance().ShowDialog(message);
}

// Goods that the backend refuses for want of room would wait unseen: slots never come free, and a stack only if the
// player happens to use it. So the purchase goes back to the shop, which returns the payment, rather than wait.
void HandBack(const Offer& offer, const std::string& token, const std::string& word) {
  // The offer must be priced in real money, as the result of Is is used untested. BuyStoreOffer
  // makes sure of it before any path leads to Deliver.
  const StoreGoodsIAP& price = *offer->forStoreGoods->Is<StoreGoodsIAP>();
  const std::string priceText = price.nativeItem ? price.nativeItem->price() : "";
  const int offerId = offer->id;
  IAPs::CrossPlatform::RefundItem(price.productId, token, [=](bool refunded) {
    // By now the token is neither claimed nor granted, so the purchase can be delivered again, and
    // another refusal for want of room leads back here.
    if (!refunded) {
      return LogWarning("The purchase of offer {} cannot be delivered ({}), and could not be handed back yet", offerId,
                        word);
    }
    LogWarning("The purchase of offer {} cannot be delivered ({}), and was handed back", offerId, word);
    ShowHandedBackDialog(word, priceText);
  });
}

void Deliver(const Offer& offer, const Purchase& purchase, const OnEnd& onEnd) {
  const std::string token = purchase->receipt();
  Deliveries& deliveries = Singleton<Deliveries>();
  // One token is sent once at a time. A second delivery ends without a word, and the first one
  // reports the result.
  if (deliveries.IsClaimed(token)) return onEnd(std::nullopt);
  // The bool is never read; only its lifetime matters. The callback below holds it, so a call that
  // is dropped without an answer frees the token for another try.
  const auto claim = std::make_shared<bool>();
  deliveries.claims[token] = claim;

  const auto onAnswer = [offer, purchase, token, claim, onEnd](const std::string& word) {
    // Erased by hand, because this callback still holds the claim while it runs: without this the
    // token would count as claimed for whatever is called from here.
    Singleton<Deliveries>().claims.erase(token);
    const StoreGoodsIAP& price = *offer->forStoreGoods->Is<StoreGoodsIAP>();
    // Only a fresh grant is reported to analytics. A redeemed token skips this, so one payment is
    // not counted as income twice.
    if (word.empty()) {
      const char* resource = offer->getStoreGoods ? offer->getStoreGoods->resourceName() : nullptr;
      if (dynamic_cast<IAPs::GooglePlayPurchase*>(purchase.get())) {
        // The amount goes out in cents, 4.99 as 499. Rounding matters, since a product of 498.9999
        // would otherwise be cut to 498.
        Analytics::BusinessEvent("USD", RoundToInt(price.basePriceUSD * 100), resource ? resource : "Other",
                                 offer->analyticsName, "Store");
      }
      Analytics::DesignEvent("Clicks:IAPs:" + offer->analyticsName + ":Bought");
    }
    // A redeemed token is consumed too, or the product would stay owned and the same token would
    // be sent again. After any word not handled here, such as a lost connection, the purchase
    // stays owned for a later try.
    if (word.empty() || word == kRedeemed) {
      Singleton<Deliveries>().granted.insert(token);
      Consume(price.productId, token);
    } else if (word == ResultWord::kSlotsFull || word == ResultWord::kStackFull) {
      HandBack(offer, token, word);
    }
    onEnd(word);
  };
  BackendCalls::instance().BuyStoreOfferWithoutIAPAndAd(offer, onAnswer, token);
}

void PayWithMoney(const Offer& offer, const std::string& productId, const OnEnd& onEnd) {
  Analytics::DesignEvent("Clicks:IAPs:" + offer->analyticsName + ":Init");
  AudioManager::instance().PlaySound("ButtonWithCoinsClick");
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("PROCESSING_PURCHASE"));
  const Ref<AllPersistentInfo> store = AllPersistentInfo::instance();
  IAPs::CrossPlatform::PurchaseItem(productId, [=](const std::string&, IAPs::PurchaseResult result,
                                                   const Purchase& purchase) {
    LoadingScreenManager::instance().HideLoadingScreen(false);
    // AlreadyPurchased is a purchase that was paid for but not consumed yet, so it is delivered
    // like a new one instead of ending as a failure.
    const bool paid = result == IAPs::PurchaseResult::Successful || result == IAPs::PurchaseResult::AlreadyPurchased;
    // After a change of account the purchase stays owned, and the next check delivers it.
    paid&& store ? Deliver(offer, purchase, onEnd) : onEnd(std::nullopt);
  });
}

void PayWithVideo(const Offer& offer, const OnEnd& onEnd) {
  Analytics::DesignEvent("Clicks:Ad:" + offer->analyticsName + ":Init");
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  const Ref<AllPersistentInfo> store = AllPersistentInfo::instance();
  const auto onAnswer = [store, onEnd](const std::string& word) {
    // Looks for a part of the word, so each answer that contains it pauses the videos, whether or
    // not it is accepted. LIMIT_ADS_FOR is in seconds and is turned into ticks: 60 would pause
    // them for a minute.
    if (word.find("with limit") != std::string::npos) {
      store->limitAdsUntil = WallClock::UtcNow().ticks + AllPersistentInfo::LIMIT_ADS_FOR * kTicksPerSecond;
    }
    onEnd(word);
  };
  AdsManager::instance().ShowAd(AdsManager::AdType::Rewarded,
                                [=](AdsManager::AdShowResult result, const std::optional<std::string>& adId) {
                                  LoadingScreenManager::instance().HideLoadingScreen(false);
                                  // A video that was broken off ends without a word: the count is
                                  // taken back, and the caller's onResult does not run.
                                  if (result != AdsManager::AdShowResult::Finished || !store)
                                    return onEnd(std::nullopt);
                                  BackendCalls::instance().BuyStoreOfferWithoutIAPAndAd(offer, onAnswer, adId);
                                });
}

}  // namespace

std::vector<std::shared_ptr<StoreGoodsBase>> GoodsOfUndeliveredPurchases() {
  std::vector<std::shared_ptr<StoreGoodsBase>> goods;
  const Deliveries& deliveries = Singleton<Deliveries>();
  for (const auto& [productId, offer] : AllPersistentInfo::instance().allIAPs_productId_to_StoreOffer) {
    const Purchase owned = IAPs::CrossPlatform::OwnedPurchase(productId);
    // The goods of a claimed purchase are added locally while the backend is asked, and those of a
    // granted one stay there. Listing either would count its goods twice.
    if (!owned || deliveries.IsClaimed(owned->receipt()) || deliveries.granted.contains(owned->receipt())) continue;
    goods.push_back(offer->getStoreGoods);
  }
  return goods;
}

void BackendCalls::BuyStoreOffer(const Offer& storeOffer, OnResult onResult, const Purchase& iapPurchasedItem,
                                 Action onEnded) {
  // onEnded runs with or without a word, onResult only with one. The store dialog relies on this
  // to switch its buy button on again after a purchase that was broken off.
  const auto report = [onResult, onEnded](const std::optional<std::string>& word) {
    if (word) onResult(*word);
    onEnded();
  };
  if (!ActionSteps::RequireConnection()) return report(ResultWord::kNoInternet);
  const bool iapDone = iapPurchasedItem != nullptr;
  // A purchase that is already paid for passes even when the offer is used up, since only the
  // backend can settle it.
  if (!iapDone && storeOffer->IsAtLimit()) {
    DialogsManager::instance().ShowPurchaseErrorDialog();
    return report(storeOffer->maxPurchases == 0 ? "invalid item (max 0)" : kLimitReached);
  }
  // Nothing is paid for that would not arrive whole, or that would take the room of goods paid for already, which are
  // then sent on their way. Whether a paid purchase fits is the backend's to say: it may know of room, or have granted
  // the purchase before.
  if (const std::string noRoom = iapDone ? "" : NoRoomFor(*storeOffer); !noRoom.empty()) {
    ShowNoRoomDialog(noRoom);
    if (noRoom == ResultWord::kRoomKept) DeliverUndeliveredPurchases();
    return report(noRoom);
  }

  // Counted ahead, so that the last one cannot be bought twice at once.
  CountPurchase(*storeOffer, 1);
  const OnEnd onEnd = [store = Ref(AllPersistentInfo::instance()), storeOffer,
                       report](const std::optional<std::string>& word) {
    // The advance count stays if the purchase was accepted, and is taken back if it failed: from 1
    // to 2, then to 1 again. When the backend says that the limit of 3 is reached, the count has
    // just been set to 3, and taking one off would open the offer again. If the player's data was
    // replaced meanwhile, the count there belongs to someone else and is left alone.
    if (store && !(word && (IsAccepted(*word) || word == kLimitReached))) CountPurchase(*storeOffer, -1);
    report(word);
  };

  const StoreGoodsBase* price = storeOffer->forStoreGoods.get();
  if (const auto* product = price ? price->Is<StoreGoodsIAP>() : nullptr) {
    // Without the shop's record of the product nothing can be sold. The test comes before that of
    // iapDone, so a paid purchase is not delivered either until the record is there.
    if (!product->nativeItem) {
      onEnd("error");
      DialogsManager::instance().ShowPurchaseErrorDialog();
    } else if (iapDone) {
      Deliver(storeOffer, iapPurchasedItem, onEnd);
    } else {
      PayWithMoney(storeOffer, product->productId, onEnd);
    }
  } else if (price && price->Is<StoreGoodsRewardedAd>()) {
    PayWithVideo(storeOffer, onEnd);
  } else {
    // Coins and mutagens need no proof, and their price is checked and taken inside this call.
    BuyStoreOfferWithoutIAPAndAd(storeOffer, onEnd, std::nullopt);
  }
}

// The last step of all three ways to pay. It takes the price and adds the goods locally at once,
// so the player need not wait, then asks the backend and undoes both on a refusal. The proof is
// the purchase token or the ad's id.
void BackendCalls::BuyStoreOfferWithoutIAPAndAd(const Offer& storeOffer, OnResult onResult,
                                                std::optional<std::string> proof) {
  // Checked again, as the connection may have gone while the shop or the video was open. Nothing
  // has changed locally yet, so there is nothing to undo. The same goes for the room below.
  if (!ActionSteps::RequireConnection()) return onResult(ResultWord::kNoInternet);
  // Money that was paid is the backend's to judge, and a refusal hands the purchase back instead.
  const bool paidInMoney = storeOffer->forStoreGoods && storeOffer->forStoreGoods->Is<StoreGoodsIAP>();
  if (const std::string noRoom = paidInMoney ? "" : NoRoomFor(*storeOffer); !noRoom.empty()) {
    ShowNoRoomDialog(noRoom);
    return onResult(noRoom);
  }
  AllPersistentInfo& store = AllPersistentInfo::instance();
  const Money price = PriceOf(*storeOffer);
  if (const std::string shortfall = ActionSteps::Shortfall(store, price); !shortfall.empty()) {
    ActionSteps::ShowNotEnoughDialogFor(shortfall);
    return onResult(shortfall);
  }
  if (price != Money()) AudioManager::instance().PlaySound(price.coins ? "ButtonWithCoinsClick" : "MutagensSpend");

  std::optional<UserCurrencies> totalPrice(std::in_place, price.coins, price.mutagens);
  // Collects what is really added, so that a refusal removes just that.
  AddedGoods added;
  const std::shared_ptr<StoreGoodsBase> goods = storeOffer->getStoreGoods;
  if (goods) {
    AddStoreGoodsLocally(*goods, totalPrice, added, storeOffer->id);
  } else {
    LogError("Bad storeGoods type: ; forDebug_storeOfferId: {}", storeOffer->id);
  }
  // Read only after the goods were added with totalPrice at hand. This same sum is given back on a
  // refusal, while the spending is recorded with the plain price.
  const Money netPrice{totalPrice->currency1, totalPrice->currency2};
  ActionSteps::AddMoney(store, -netPrice);
  if (!added.items.empty()) RefreshItemScreens();

  const auto onAnswer = [=, this, &store](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    // Totals are adopted before the word is looked at, so a refusal that brings them corrects the
    // wallet too.
    const bool hasTotals = ActionSteps::AdoptTotals(store, *answer);
    const std::string word = ActionSteps::ResultOf(answer->message);
    if (IsAccepted(word)) {
      ActionSteps::RecordSpending(price, "Store", storeOffer->analyticsName);
      if (goods) AddStoreGoodsToAnalytics(*goods, "Store", storeOffer->analyticsName);
      ShowPurchaseSuccessDialog();
      return onResult(word);
    }
    // Adopted totals already leave out the refused purchase, so adding the price as well would pay
    // it back twice. With 100 coins and a price of 30 the wallet shows 70: it returns to 100
    // through the totals or through this line, but both would make 130.
    if (!hasTotals) ActionSteps::AddMoney(store, netPrice);
    RemoveStoreGoodsLocally(added);
    if (!added.items.empty()) RefreshItemScreens();
    ActionSteps::ShowNotEnoughDialogFor(word);
    // For real money HandBack shows a dialog of its own, once the shop has taken the purchase
    // back.
    if (!paidInMoney) ShowNoRoomDialog(word);
    if (word == kLimitReached) {
      // The local count was behind the backend's, so it is set to the limit outright rather than
      // raised by one.
      store.userInfo->storeOffers_maxPurchases[storeOffer->id] = storeOffer->maxPurchases;
      DialogsManager::instance().ShowPurchaseErrorDialog();
    }
    onResult(word);
  };
  BackendAPI::instance().BuyItem(
      {.type = "storeOffer", .id = storeOffer->id, .quantity = 1, .paramStr = std::move(proof)}, {&store, onAnswer});
}

void BackendCalls::ShowPurchaseSuccessDialog() {
  DialogsManager::Message message =
      ActionSteps::Notice("buy", Translate("SUCCESS"), Translate("DIALOG_BUY_SUCCESS_SUBTITLE"));
  message.cancelButtonText = Translate("NICE");
  DialogsManager::instance().ShowDialog(message);
}

}  // namespace fk
