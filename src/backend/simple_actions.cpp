// The store's small player actions: money, discoveries, monster slots, rating, launches and steps.
#include <limits>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/result_word.h"
#include "challenges/challenges_manager.h"
#include "dialogs/dialogs_manager.h"
#include "platform/analytics.h"
#include "records/monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using namespace ActionSteps;

// Values of a rating's reward and of rateNeedShowThankYou. A positive one is a monster's id.
constexpr int kCoinReward = 0, kNothingPending = -1, kNoReward = -2;

// False when the monster was discovered already.
bool Discover(AllPersistentInfo& store, int monsterId) {
  // Both containers go through AddRecord together, as they go through RemoveRecord in SetRated, so
  // that the two stay in step. Callers rely on the return value to know whether this call made the
  // change.
  return AddRecord(store.userDiscoveredMonsters_list, store.userDiscoveredMonsters,
                   std::make_shared<DiscoveredMonster>(monsterId));
}

}  // namespace

// Adds the money before the backend has answered, so the player sees it at once. A failed answer
// may take it back: 100 coins become 150 on adding 50, and 100 again.
void AllPersistentInfo::AddCurrencies(int addCurrency1, int addCurrency2, OnResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  const Money amounts{addCurrency1, addCurrency2};
  AddMoney(*this, amounts);

  const auto onAnswer = [=, this](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    const std::string result = ResultOf(answer->message);
    // AdoptTotals must run first, whatever the result. When it returns true the totals of the
    // answer are in force, and taking the amounts off those as well would be wrong; only a failure
    // without them is undone by hand.
    if (!AdoptTotals(*this, *answer) && !result.empty()) AddMoney(*this, -amounts);
    onResult(result);
  };
  BackendAPI::instance().AddUserCurrencies(addCurrency1, addCurrency2, {this, onAnswer});
}

// Changes nothing here until the backend has accepted the discovery, so unlike SetRated it has
// nothing to undo.
void AllPersistentInfo::AddUserDiscoveredMonster(int monsterId, OnResult onResult) {
  const auto onAnswer = [=, this](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    const auto monster = allMonsters.Find(monsterId);
    // The order matters. An id that allMonsters does not know is stopped before Discover could
    // record it, and Discover comes last because it changes the store. A monster discovered
    // earlier makes it return false, so no second event is sent.
    if (result.empty() && monster && Discover(*this, monsterId)) {
      Analytics::DesignEvent("Vadaruzuziva:Monster:Discover:" + monster->analyticsName());
    }
    onResult(result);
  };
  BackendAPI::instance().AddUserDiscoveredMonster(monsterId, {this, onAnswer});
}

void AllPersistentInfo::AddSlots(int count, OnResult onResult) {
  userInfo->AddMonsterSlots(count);
  UpdateMonsterCarousel(userInfo->monsterSlots());

  const auto onAnswer = [=, this](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    if (!result.empty()) {
      // Takes the count off again instead of restoring a remembered total, so that slots gained
      // while the call was under way are kept: 5 slots, 2 added here and 1 elsewhere, then a
      // failure, leave 6.
      userInfo->AddMonsterSlots(-count);
      UpdateMonsterCarousel(-1);
    }
    onResult(result);
  };
  BackendAPI::instance().AddSlots(count, {this, onAnswer});
}

// The id also chooses the reward: 0 gives coins, a positive id gives that monster, and a negative
// one gives neither. The reward is handed out before the call and withdrawn if the answer is an
// error.
void AllPersistentInfo::SetRated(int monsterId, OnResult onResult) {
  if (!RequireConnection()) return;
  // Zero coins for every other reward, so that adding and taking back need no case of their own.
  const Money coins{.coins = monsterId == kCoinReward ? rateCurrency1 : 0};
  AddMoney(*this, coins);
  // False also when the player had the monster before. A failed call then leaves it alone, instead
  // of removing a discovery that this rating did not make.
  const bool isNewMonster = monsterId > 0 && Discover(*this, monsterId);

  const auto onAnswer = [=, this](const std::shared_ptr<SimpleResponse>& answer) {
    userInfo->SetRatedCurrentPlatform(true);
    const std::string result = ResultOf(answer->message);
    if (!result.empty()) {
      AddMoney(*this, -coins);
      if (isNewMonster) RemoveRecord(userDiscoveredMonsters_list, userDiscoveredMonsters, monsterId);
    } else if (monsterId == kCoinReward) {
      Analytics::ResourceEvent(Analytics::Flow::Source, "Coins", rateCurrency1, "Social", "Rate");
    }
    onResult(result);
  };
  BackendAPI::instance().SetRated(monsterId, {this, onAnswer});
}

void AllPersistentInfo::ShowRateThankYouDialog() {
  const int reward = rateNeedShowThankYou;
  // Lets -2, 0 and the positive ids through; -1 and anything below -2 end here with the field
  // untouched.
  if (reward < 0 && reward != kNoReward) return;
  // Cleared before any dialog opens, so a further call stops at the check above and the thanks
  // appear once for each reward. It is cleared even when the monster's id turns out to be unknown
  // and no dialog follows.
  rateNeedShowThankYou = kNothingPending;

  DialogsManager::Message thanks{.onCancel = &CloseDialog,
                                 .headerText = Translate("DIALOG_THANK_YOU_RATE_TITLE"),
                                 .cancelButtonText = Translate("OK")};
  if (reward == kNoReward) {
    thanks.headerIcon = VisualItemsLoader::LoadIcon("like");
    thanks.subheaderText = Translate("DIALOG_THANK_YOU_RATE_TEXT_SIMPLE", "<img>Icons/IconSmallHeart</img>");
    DialogsManager::instance().ShowDialog(thanks);
  } else if (reward == kCoinReward) {
    thanks.headerIcon = VisualItemsLoader::LoadIcon("buy");
    thanks.contentRightText = Translate("DIALOG_THANK_YOU_RATE_TEXT_CURRENCY", rateCurrency1);
    DialogsManager::instance().ShowDialog(thanks);
  } else if (const auto monster = allMonsters.Find(reward)) {
    thanks.headerIcon = VisualItemsLoader::LoadMonsterIcon(reward, true);
    thanks.subheaderText = Translate("DIALOG_NEW_MONSTER_CAPTION");
    thanks.contentRightText = Translate("DIALOG_NEW_MONSTER_SUBCAPTION", monster->name);
    thanks.minContentWidth = 0;
    DialogsManager::instance().ShowDialogMonster(thanks);
  }
}

void AllPersistentInfo::HandleLaunchCountAndRateDialogLogic() {
  // The count as it was before this launch. The check for 1 below uses this old value, so it holds
  // on the launch that raises the count from 1 to 2.
  const int launches = launchCount;
  // A save may hold any count, and the count only matters up to 2.
  if (launches < std::numeric_limits<int>::max()) ++launchCount;
  if (launches == 1 && !userInfo->ratedCurrentPlatform()) rateWins = rateOffersCount = 0;
  rateDoNotShowDialogThisSession = false;
}

void AllPersistentInfo::OnUpdateSteps(std::int64_t total, std::int64_t active) {
  // Both numbers are running totals that replace the old ones, so the same update may come twice
  // without counting double.
  userInfo->totalSteps = total;
  userInfo->totalActiveSteps = active;
}

void AllPersistentInfo::OnAddStepsActive(std::int64_t active, int stepDifference) {
  ChallengesManager::instance().UserPedometerCheck(active, stepDifference);
}

}  // namespace fk
