/*
 * Decides whether to ask the player for a rating, and books the answer. OfferRatingIfDue shows the
 * dialog only if IsDue holds, and the dialog's two handlers, Later and Rate, change the counters
 * in AllPersistentInfo that IsDue reads at the next call. Showing the dialog changes none of them
 * here.
 */
#include "fight/rating_offer.h"

#include <fmt/format.h>

#include "core/devices/popups.h"
#include "core/internet_connectivity_manager.h"
#include "dialogs/dialogs_manager.h"
#include "platform/analytics.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr int kMostOffers = 2;
// In place of a monster id: thanks, and no reward.
constexpr int kPlainThanks = -2;

bool IsDue(const AllPersistentInfo& store) {
  return !TutorialManager::instance().active() && store.userInfo->HasFinishedTutorial(TutorialStates::Fight2) &&
         !store.userInfo->ratedGPlay && store.launchCount >= 2 && store.rateOffersCount < kMostOffers &&
         store.rateWins >= 1 && !store.rateDoNotShowDialogThisSession &&
         InternetConnectivityManager::instance().isConnected();
}

bool Later() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Numbered before the count goes up: the first refusal logs NotVoted_01, the second NotVoted_02.
  // The count is then 2, which is no longer below kMostOffers.
  Analytics::DesignEvent(fmt::format("Social:StoreVote:NotVoted_{:02}", store.rateOffersCount + 1));
  ++store.rateOffersCount;
  // A further offer needs a fresh win, not the one that led to this offer.
  store.rateWins = 0;
  store.rateDoNotShowDialogThisSession = true;
  return true;
}

bool Rate() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  Analytics::DesignEvent(fmt::format("Social:StoreVote:Voted_{:02}", store.rateOffersCount + 1));
  store.rateNeedShowThankYou = kPlainThanks;
  // Jumps to the limit, so that IsDue stays false whatever comes of SetRated. The event above has
  // to read the count before this.
  store.rateOffersCount = kMostOffers;
  store.rateWins = 0;
  store.SetRated(kPlainThanks, [] {
    if (qrvPlugin::Popups::ShowMarketplaceReview()) AllPersistentInfo::instance().ShowRateThankYouDialog();
  });
  return true;
}

}  // namespace

void OfferRatingIfDue() {
  if (!IsDue(AllPersistentInfo::instance())) return;
  DialogsManager::instance().ShowDialog({
      .onCancel = &Later,
      .onAction = &Rate,
      .headerIcon = VisualItemsLoader::LoadIcon("stars"),
      .headerText = Translate("DIALOG_RATE_TITLE"),
      .subheaderText = Translate("DIALOG_RATE_SUBTITLE", "<img>Icons/star</img>"),
      .cancelButtonText = Translate("LATER"),
      .actionButtonText = Translate("DIALOG_RATE_BUTTON_RATE_SIMPLE"),
  });
}

}  // namespace fk
