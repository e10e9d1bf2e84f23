#include "tutorial/tutorial_manager.h"

#include <bit>

#include "backend/backend_calls.h"
#include "platform/analytics.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {

void TutorialManager::CompleteChapter(TutorialStates chapter) {
  static constexpr std::array kNames = {"Fight1", "Crafting", "Fight2", "HealthRestore", "BuySlot", "ManageMonster"};
  UserInfo& user = *AllPersistentInfo::instance().userInfo;
  user.FinishTutorial(chapter);
  tutorialStep = 0;
  Analytics::DesignEvent(
      fmt::format("Tutorial:{}:_Done", kNames.at(std::countr_zero(static_cast<std::uint64_t>(chapter)))));
  BackendCalls::instance().UpdateUserData({.tutorialProgress = user.tutorialProgress});
}

}  // namespace fk
