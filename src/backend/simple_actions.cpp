// The store's small player actions.
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {

void AllPersistentInfo::HandleLaunchCountAndRateDialogLogic() {
  if (launchCount++ == 1 && !userInfo->ratedCurrentPlatform()) rateWins = rateOffersCount = 0;
  rateDoNotShowDialogThisSession = false;
}

void AllPersistentInfo::OnUpdateSteps(std::int64_t total, std::int64_t active) {
  userInfo->totalSteps = total;
  userInfo->totalActiveSteps = active;
}

// TODO: pass the steps to the challenges.
void AllPersistentInfo::OnAddStepsActive(std::int64_t, int) {}

// TODO: show the pending thanks.
void AllPersistentInfo::ShowRateThankYouDialog() {}

// TODO: apply the change and post it; this belongs with the other monster actions.
void AllPersistentInfo::UpdateUserOwnedMonster(const OwnedMonsterUpdate&, OnResult) {}

}  // namespace fk
