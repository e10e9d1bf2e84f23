#include <nlohmann/json.hpp>

#include "backend/backend_calls.h"
#include "core/internet_connectivity_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/json.h"
#include "platform/billing_service.h"
#include "protocol/formulas.h"
#include "records/item.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "store/billing/android_google_play.h"
#include "store/store_offer.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

namespace IAPs = qrvPlugin::IAPs;

constexpr int kCoinsForVideo = 101, kCoinsForMutagens = 102, kMutagensForMoney = 203, kOneSlot = 301, kThreeSlots = 302,
              kFiveSlots = 304;
constexpr int kStarterPack = 401, kGoldenEggs = 403, kLockMelters = 405;
constexpr int kLockMelter = 21;

class Buying : public GameTest {
 public:
  Buying() { LaunchAsPlayer(); }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static int coins() { return store().currency1.intValue(); }
  static int mutagens() { return store().currency2.intValue(); }
  static int owned() { return BillingService::instance().ownedCount(); }

  static std::shared_ptr<StoreOffer> Offer(int id) {
    for (const auto& list : store().allStoreOffers_list) {
      for (const auto& offer : list->items) {
        if (offer->id == id) return offer;
      }
    }
    throw std::out_of_range("no such offer");
  }

  // What an offer gives of the goods that have a cap.
  static int Slots(const StoreOffer& offer) {
    const auto* slots = offer.getStoreGoods->Is<StoreGoodsMonsterSlot>();
    return slots ? slots->amount() : 0;
  }
  static std::vector<ItemAmount> Stacks(const StoreOffer& offer) {
    const auto* item = offer.getStoreGoods->Is<StoreGoodsCraftingItem>();
    if (!item || item->itemType == ItemType::Ingredient) return {};
    return {{item->itemId, item->itemType, item->amount()}};
  }
  Json BackendAccount() const { return Json::parse(backend().AccountJson(*store().userInfo->deviceId).value()); }

  // Starts the purchase, plays the commands and gives the result word.
  std::string Buy(int offerId, std::string_view commands = "") {
    word_ = "no call";
    BackendCalls::instance().BuyStoreOffer(Offer(offerId),
                                           {&owner_, [this](const std::string& word) { word_ = word; }});
    Step(3);
    Play(commands);
    StepSeconds(0.3);
    DialogsManager::instance().HideAllDialogs();
    return word_;
  }

 private:
  Object owner_;
  std::string word_;
};

TEST_F(Buying, ShowsAPurchaseAtOnceAndTakesBackWhatTheBackendRefuses) {
  Play("backend fault BuyItem hold");
  EXPECT_EQ(Buy(kCoinsForMutagens), "no call");
  EXPECT_EQ(std::pair(coins(), mutagens()), std::pair(950, 15));
  Play("backend release\n wait 0.2\n expect event \"Sink:Mutagens:Store:CoinsHandful 10\"");

  EXPECT_EQ(Buy(kThreeSlots), "not enough hard");
  // Money that the backend knows nothing of.
  store().currency2.SetIntValue(500);
  EXPECT_EQ(Buy(kThreeSlots), "not enough hard");
  EXPECT_EQ(store().userInfo->monsterSlots(), 2);
  EXPECT_EQ(std::pair(coins(), mutagens()), std::pair(950, 15));
}

TEST_F(Buying, TakesBackTheItemsThatTheBackendRefuses) {
  // The backend takes these three drinks for the slots, which the player cannot pay for.
  const std::shared_ptr<StoreOffer> melters = Offer(kLockMelters);
  melters->id = kThreeSlots;
  BackendCalls::instance().BuyStoreOffer(melters, nullptr);
  EXPECT_EQ(Item::GetOwnedItemCount(kLockMelter, ItemType::Drink), 3);
  StepSeconds(0.3);
  EXPECT_EQ(Item::GetOwnedItemCount(kLockMelter, ItemType::Drink), 0);
  EXPECT_EQ(coins(), 450);
}

// Every offer of slots or of cookies or drinks, as a player starts, with the slots and stacks one short of full, and
// full: either the whole of the goods arrives, on both sides, or nothing at all is paid, sent or changed.
TEST_F(Buying, SellsAnOfferOnlyWhenAllOfItFits) {
  std::vector<std::shared_ptr<StoreOffer>> offers;
  for (const auto& list : store().allStoreOffers_list) {
    for (const auto& offer : list->items) {
      if (offer->getStoreGoods && (Slots(*offer) > 0 || !Stacks(*offer).empty())) offers.push_back(offer);
    }
  }
  // The largest first, so that an offer that would just fit is not spoilt by a smaller one before it.
  std::ranges::stable_sort(offers, std::greater(), [](const auto& offer) { return Slots(*offer); });
  ASSERT_GE(offers.size(), 4u);
  store().AddCurrencies(100'000, 10'000);
  StepSeconds(0.3);

  int sold = 0, refused = 0;
  for (const int shortOfFull : {-1, 1, 0}) {
    if (shortOfFull >= 0) {
      const int missingSlots = protocol::kMaxMonsterSlots - shortOfFull - store().userInfo->monsterSlots();
      if (missingSlots > 0) store().AddSlots(missingSlots);
      for (const auto& offer : offers) {
        for (const auto& [id, type, count] : Stacks(*offer)) {
          const int missing = protocol::kStackCapacity - shortOfFull - Item::GetOwnedItemCount(id, type);
          if (missing > 0) BackendCalls::instance().AddConsumableItems({{id, type, missing}});
        }
      }
      StepSeconds(0.3);
    }
    for (const auto& offer : offers) {
      SCOPED_TRACE(fmt::format("offer {} with {} slots", offer->id, store().userInfo->monsterSlots()));
      const int slots = store().userInfo->monsterSlots();
      std::vector<int> counts;
      bool fits = slots + Slots(*offer) <= protocol::kMaxMonsterSlots;
      for (const auto& [id, type, count] : Stacks(*offer)) {
        counts.push_back(Item::GetOwnedItemCount(id, type));
        fits = fits && counts.back() + count <= protocol::kStackCapacity;
      }
      const Json backendBefore = BackendAccount();
      const auto money = std::pair(coins(), mutagens());
      const int paid = owned();
      const bool forMoney = offer->forStoreGoods->Is<StoreGoodsIAP>() != nullptr;

      if (!fits) {
        EXPECT_FALSE(offer->WhyGoodsDoNotFit().empty());
        EXPECT_THAT(Buy(offer->id, "wait \"No room\"\n expect not BillingSheet"), testing::EndsWith(" full"));
        EXPECT_EQ(store().userInfo->monsterSlots(), slots);
        EXPECT_EQ(std::pair(coins(), mutagens()), money);
        EXPECT_EQ(BackendAccount(), backendBefore);
        EXPECT_EQ(owned(), paid);
        ++refused;
        continue;
      }
      EXPECT_EQ(Buy(offer->id, forMoney ? "tap \"Pay (test)\"" : ""), "");
      EXPECT_EQ(store().userInfo->monsterSlots(), slots + Slots(*offer));
      EXPECT_EQ(BackendAccount()["info"]["monsterSlots"], slots + Slots(*offer));
      const std::vector<ItemAmount> stacks = Stacks(*offer);
      for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(Item::GetOwnedItemCount(stacks[i].itemId, stacks[i].itemType), counts[i] + stacks[i].count);
      }
      ++sold;
    }
  }
  // Of the pack's offers, all but one of the tonics on the first round, one slot on the second, none on the last.
  EXPECT_GE(sold, 6);
  EXPECT_GE(refused, 12);
  Play("expect backend");
}

// Five slots paid for at 37, while the network drops before the backend hears of them. Until they arrive, their room
// is not sold, and an offer that asks for it sends them on their way.
TEST_F(Buying, KeepsTheRoomOfPaidSlotsThatHaveNotArrived) {
  const auto isConnected = [] { return InternetConnectivityManager::instance().isConnected(); };
  store().AddCurrencies(0, 1000);
  store().AddSlots(37 - store().userInfo->monsterSlots());
  StepSeconds(0.3);
  EXPECT_EQ(Buy(kFiveSlots, "network off\n wait 20\n tap \"Pay (test)\"\n wait \"No internet\""), "no internet");
  Play("network on");
  ASSERT_TRUE(StepUntil(isConnected));
  ASSERT_EQ(owned(), 1);
  ASSERT_EQ(store().userInfo->monsterSlots(), 37);

  EXPECT_EQ(Offer(kThreeSlots)->WhyGoodsDoNotFit(), "room kept");
  EXPECT_EQ(Offer(kOneSlot)->WhyGoodsDoNotFit(), "room kept");
  const int mutagensBefore = mutagens();
  EXPECT_EQ(Buy(kOneSlot, "wait \"No room\""), "room kept");
  StepSeconds(1);
  EXPECT_EQ(mutagens(), mutagensBefore);
  EXPECT_EQ(store().userInfo->monsterSlots(), 42);
  EXPECT_EQ(BackendAccount()["info"]["monsterSlots"], 42);
  EXPECT_EQ(owned(), 0);
  EXPECT_EQ(Offer(kOneSlot)->WhyGoodsDoNotFit(), "slots full");
  Play("expect backend");
}

// Five slots paid for at 37 whose answer billing lost, so that the game sold a sixth before it knew of them. At the
// next start the backend has no room for them: the purchase goes back to the shop, which returns the payment, and
// the player is told so. Nothing waits for good.
TEST_F(Buying, HandsBackPaidSlotsThatCanNoLongerFit) {
  store().AddCurrencies(0, 1000);
  store().AddSlots(37 - store().userInfo->monsterSlots());
  StepSeconds(0.3);
  EXPECT_EQ(Buy(kFiveSlots, "tap \"Pay, lose the answer\""), "no call");
  EXPECT_EQ(Buy(kOneSlot), "");
  ASSERT_EQ(store().userInfo->monsterSlots(), 38);
  ASSERT_EQ(owned(), 1);

  Play("restart\n wait \"No room\"");
  EXPECT_TRUE(Logged("The purchase of offer 304 cannot be delivered (slots full), and was handed back"));
  EXPECT_EQ(owned(), 0);
  EXPECT_EQ(store().userInfo->monsterSlots(), 38);
  EXPECT_EQ(BackendAccount()["info"]["monsterSlots"], 38);
  Play("restart\n wait 2");
  EXPECT_FALSE(Logged("waits"));
  Play("expect not \"No room\"\n expect backend");
}

// A purchase goes back only by its own receipt, so that a newer one of the same product stays, and only when billing
// answers; until then it is still owned, and may be tried again.
TEST_F(Buying, HandsBackOnlyThePurchaseOfItsReceiptAndOnlyWhenBillingAnswers) {
  constexpr char kProduct[] = "fendrake.mutagens_rack";
  std::shared_ptr<IAPs::IAPPurchasedItem> bought;
  IAPs::CrossPlatform::PurchaseItem(
      kProduct, [&](const std::string&, IAPs::PurchaseResult, const auto& purchase) { bought = purchase; });
  Play("wait \"Pay (test)\"\n tap \"Pay (test)\"\n wait 0.5");
  ASSERT_TRUE(bought);
  ASSERT_EQ(IAPs::CrossPlatform::OwnedPurchase(kProduct), bought);

  std::vector<bool> answers;
  const auto handBack = [&](const std::string& receipt) {
    IAPs::CrossPlatform::RefundItem(kProduct, receipt, [&](bool refunded) { answers.push_back(refunded); });
    StepSeconds(0.3);
  };
  handBack("local-another");
  Play("network off");
  handBack(bought->receipt());
  EXPECT_EQ(owned(), 1);
  Play("network on");
  handBack(bought->receipt());
  EXPECT_THAT(answers, testing::ElementsAre(false, false, true));
  EXPECT_EQ(owned(), 0);
  EXPECT_EQ(IAPs::CrossPlatform::OwnedPurchase(kProduct), nullptr);
}

TEST_F(Buying, CountsALimitedOfferOnlyWhenItIsBought) {
  for (const char* button : {"Cancel", "Store error", "Not for sale"}) {
    EXPECT_EQ(Buy(kStarterPack, fmt::format("tap \"{}\"", button)), "no call") << button;
    EXPECT_TRUE(Offer(kStarterPack)->IsAvailable()) << button;
  }
  EXPECT_EQ(Buy(kStarterPack, "tap \"Pay (test)\""), "");
  Play("expect event \"USD:Other:StarterPack:Store 99\"");
  EXPECT_EQ(Buy(kStarterPack), "invalid item (max)");
  EXPECT_EQ(std::pair(coins(), mutagens()), std::pair(2450, 85));
  EXPECT_EQ(owned(), 0);
  EXPECT_FALSE(Logged("local-"));

  store().currency2.SetIntValue(0);
  EXPECT_EQ(Buy(kGoldenEggs), "not enough hard");
  EXPECT_EQ(store().userInfo->storeOffers_maxPurchases[kGoldenEggs], 0);
}

TEST_F(Buying, DeliversAPurchaseWhoseAnswerWasLostOnceAtTheNextStart) {
  Buy(kStarterPack, "tap \"Pay, lose the answer\"");
  EXPECT_EQ(mutagens(), 25);
  for (int start = 0; start < 2; ++start) {
    Play("restart\n wait 1");
    EXPECT_EQ(mutagens(), 85);
    EXPECT_FALSE(Offer(kStarterPack)->IsAvailable());
    EXPECT_EQ(owned(), 0);
  }
}

// The check on the return waits for billing's new list of purchases, which has the purchase the game was not told of.
TEST_F(Buying, DeliversAPurchaseWhoseAnswerWasLostAtTheFirstReturnToTheGame) {
  Buy(kMutagensForMoney, "tap \"Pay, lose the answer\"");
  ASSERT_EQ(mutagens(), 25);
  Play("pause\n resume\n wait 1");
  EXPECT_EQ(mutagens(), 65);
  EXPECT_EQ(owned(), 0);
  Play("pause\n resume\n wait 1\n expect backend");
  EXPECT_EQ(mutagens(), 65);
}

TEST_F(Buying, BuyingAnOwnedProductAgainDeliversItWithoutASecondPayment) {
  Buy(kMutagensForMoney, "tap \"Pay, lose the answer\"");
  Play("phone billing.consumption_fails on");
  EXPECT_EQ(Buy(kMutagensForMoney, "expect not BillingSheet"), "");
  EXPECT_EQ(owned(), 1);
  Play("phone billing.consumption_fails off");
  EXPECT_EQ(Buy(kMutagensForMoney), "redeemed");
  EXPECT_EQ(mutagens(), 65);
  EXPECT_EQ(owned(), 0);
}

// As a kill between the backend's grant and the consumption: the purchase is still owned at the next start.
TEST_F(Buying, ConsumesAtTheNextStartAPurchaseThatWasGrantedButNotConsumed) {
  Play("phone billing.consumption_fails on");
  EXPECT_EQ(Buy(kMutagensForMoney, "tap \"Pay (test)\""), "");
  EXPECT_EQ(owned(), 1);
  Play("phone billing.consumption_fails off\n restart\n wait 1");
  EXPECT_EQ(mutagens(), 65);
  EXPECT_EQ(owned(), 0);
  Play("expect backend");
}

TEST_F(Buying, DoesNotDeliverAgainWhileADeliveryIsOnItsWay) {
  Play("backend fault BuyItem hold");
  Buy(kMutagensForMoney, "tap \"Pay (test)\"");
  Play("pause\n resume\n wait 1");
  EXPECT_EQ(mutagens(), 65);
  Play("backend release\n wait 1");
  EXPECT_EQ(mutagens(), 65);
  EXPECT_EQ(owned(), 0);
}

TEST_F(Buying, AnOpenPaymentSurvivesAReloadAndALateAnswerSparesANewerPurchase) {
  Buy(kMutagensForMoney);
  store().LoadIAPsInfo();
  Play("backend fault BuyItem hold\n wait 0.5\n tap \"Pay (test)\"\n wait 0.5");
  EXPECT_EQ(mutagens(), 65);

  IAPs::CrossPlatform::ConsumeItem("fendrake.mutagens_rack");
  IAPs::CrossPlatform::PurchaseItem("fendrake.mutagens_rack", nullptr);
  Play("wait 0.2\n tap \"Pay (test)\"\n wait 0.2\n backend release\n wait 1");
  EXPECT_EQ(owned(), 1);
}

TEST_F(Buying, HidesWhatBillingDoesNotSell) {
  for (const char* trouble :
       {"billing.setup_fails on", "billing.inventory_fails on", "billing.missing_product fendrake.starter_pack"}) {
    RestartEngine();
    PrepareGame();
    Play(fmt::format("phone {}", trouble));
    Launch();
    StepSeconds(0.5);
    EXPECT_FALSE(Offer(kStarterPack)->IsAvailable()) << trouble;
    EXPECT_EQ(Buy(kStarterPack), "error") << trouble;
  }
  EXPECT_EQ(Offer(kMutagensForMoney)->forStoreGoods->caption(), "TEST 0.99");
}

TEST_F(Buying, PaysOnlyForWholeVideosAndRestsAfterTheFifth) {
  for (const char* button : {"Skip", "Fail"}) {
    StepSeconds(2);
    EXPECT_EQ(Buy(kCoinsForVideo, fmt::format("tap \"Close\"\n tap \"{}\"", button)), "no call");
  }
  for (int video = 1; video <= 5; ++video) {
    StepSeconds(2);
    EXPECT_EQ(Buy(kCoinsForVideo, "wait 5\n tap \"Close\""), video < 5 ? "" : "ok but with limit");
  }
  EXPECT_EQ(coins(), 950);
  Play("wait 2\n clock +21590");
  EXPECT_FALSE(Offer(kCoinsForVideo)->IsEnabled());
  Play("clock +10");
  EXPECT_TRUE(Offer(kCoinsForVideo)->IsEnabled());
}

TEST_F(Buying, DescribesGoodsAndReadsAnUnknownKindAsNone) {
  StoreGoodsPack pack;
  pack.listOfItems = {std::make_shared<StoreGoodsCraftingItem>(999, ItemType::Cookie, 1),
                      std::make_shared<StoreGoodsCurrency1>(100), std::make_shared<StoreGoodsCurrency2>(5)};
  EXPECT_EQ(pack.GetCaption(", ", true), "100 coins, 5 mutagens");

  const auto offer = FromJson<StoreOffer>(R"({"id":7,"getStoreGoods":"{\"type\":\"Hat\",\"info\":\"{}\"}"})");
  EXPECT_EQ(offer.getStoreGoods, nullptr);
  EXPECT_TRUE(Logged("Hat"));
}

TEST_F(Buying, BillingAnswersThatCannotBeReadCarryNoData) {
  using Bridge = IAPs::AndroidGooglePlay::Bridge;
  const Bridge::GooglePlayIAPsCallbacks proxy;
  std::vector<int> codes;
  Bridge::instance().consumeAsyncFinishedEvent.Add([&](const Bridge::Purchases&, const std::vector<int>& got,
                                                       const Bridge::Texts&, const std::string&) { codes = got; });
  proxy.Call("onConsumeAsyncFinished", std::string("id"), std::string("[{"),
             std::string(R"([{"response":"8"},{"response":"x"}])"));
  Step(2);
  EXPECT_THAT(codes, testing::ElementsAre(8, 6));

  const IAPs::GooglePlayPurchase purchase(nlohmann::json::parse(R"({"sku":"a","purchaseTime":9007199254740993})"));
  EXPECT_EQ(nlohmann::json::parse(purchase.ToJson())["purchaseTime"], "9007199254740993");
}

}  // namespace
}  // namespace fk
