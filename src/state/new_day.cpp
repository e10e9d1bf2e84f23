/*
 * Carries out the start of a new day in the store: it stamps the day and tops up the challenges,
 * then grants the reward at the given position, shows its dialog and schedules a notification for
 * the reward after it. The positions of both today's and the next reward go through one lookup
 * that checks the bounds. A position outside the lists therefore ends the work after the challenge
 * part, with nothing granted, shown or announced.
 */
#include "state/new_day.h"

#include "backend/backend_calls.h"
#include "challenges/challenges_manager.h"
#include "challenges/challenges_screen_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "platform/analytics.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "social/system_notification_manager.h"
#include "state/all_persistent_info.h"
#include "store/store_offer.h"
#include "ui/list_controller.h"

namespace fk {
namespace {

// Null for a position outside the lists.
std::shared_ptr<StoreOffer> RewardAt(const RecordList<StoreOffersList>& lists, int list, int step) {
  // The list index is tested before it is used, and std::ssize keeps the comparison signed. In a
  // list of 7 offers, step 7 gives null, which AnnounceRewardAfter takes as the sign to move on to
  // the next list.
  if (list < 0 || list >= std::ssize(lists)) return nullptr;
  const RecordList<StoreOffer>& offers = lists[list]->items;
  return step >= 0 && step < std::ssize(offers) ? offers[step] : nullptr;
}

void Grant(AllPersistentInfo& store, const StoreOffer& reward) {
  if (reward.getStoreGoods) {
    std::optional<UserCurrencies> price;
    BackendCalls::AddedGoods added;
    // The price starts empty and is passed in to be filled, so the currencies below change only if
    // this call sets one.
    BackendCalls::instance().AddStoreGoodsLocally(*reward.getStoreGoods, price, added, reward.id);
    // A gift has a negative price.
    if (price) {
      // Subtracting the negative price raises the balance: 100 with a price of -25 becomes 125.
      store.currency1.SetIntValue(store.currency1.intValue() - price->currency1);
      store.currency2.SetIntValue(store.currency2.intValue() - price->currency2);
    }
    BackendCalls::instance().AddStoreGoodsToAnalytics(*reward.getStoreGoods, "Daily", reward.analyticsName);
  }
  Analytics::DesignEvent("Resource:Reward:Daily:" + reward.analyticsName);
}

void AnnounceRewardAfter(const RecordList<StoreOffersList>& lists, int list, int step) {
  auto next = RewardAt(lists, list, step + 1);
  // Past the last step the next list begins, and past the last list the first: with 3 lists, list
  // 2 leads to (2 + 1) % 3 = 0. The division needs at least one list, which BeginNewDay ensures by
  // finding a reward first.
  if (!next) next = RewardAt(lists, (list + 1) % static_cast<int>(lists.size()), 0);
  // Deleted before the test, so that the old notification goes even when the next reward has no
  // goods to announce.
  SystemNotificationManager::DeleteNotificationForReward();
  if (next && next->getStoreGoods) {
    SystemNotificationManager::CreateNotificationForReward(next->getStoreGoods->GetCaption("  ", true));
  }
}

}  // namespace

void BeginNewDay(AllPersistentInfo& store, int dailyListId, int dailyItemId) {
  // Stamped before the position is checked, so a day without a reward counts too.
  // OnApplicationResumed measures from this stamp whether a day has passed and the data is stale.
  store.prevDailyRewardTimestamp = WallClock::UtcNow().ticks;
  ChallengesManager::instance().AddRandomChallengesIfNeeded(store.randomChallengeCountUpdateTimestamp,
                                                            store.userInfo->maxMonsterLevel, false);
  ChallengesScreenActions::NotifyAboutNewAttributeChanges();
  ChallengesScreenActions::RefreshIfShown(ListController::kKeepScroll);

  const auto reward = RewardAt(store.allDailyOffers_list, dailyListId, dailyItemId);
  if (!reward) return;
  Grant(store, *reward);
  // While a tutorial hint holds the screen the dialog waits for it, and its sound with it.
  DialogsManager::instance().ShowDialogDailyReward(store.allDailyOffers_list[dailyListId], dailyItemId);
  AnnounceRewardAfter(store.allDailyOffers_list, dailyListId, dailyItemId);
}

}  // namespace fk
