// The store's random picks, for the map and for quick fights.
#include "backend/backend_api.h"
#include "core/manager_component.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "exploration/place.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "records/weighted_pick.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr int kFallbackMonsterId = 1;
constexpr int kTreasureChestId = 1;
// Monsters of a lower weight are the rare ones, which the scan drink favours.
constexpr int kCommonWeight = 15;
constexpr float kOpponentTimeoutSeconds = 5;

int RareMonsterBonus(const AllPersistentInfo& store) {
  const UserInfo& player = *store.userInfo;
  // activeDrinkTimestamp is the moment the drink ends, in server time. A drink that ends exactly
  // now no longer counts.
  const bool isActive =
      player.activeDrinkId == DrinkIDs::ScanImprovement && player.activeDrinkTimestamp > TimeDelta::ServerNow();
  const auto drink = isActive ? store.allItemDrinks.Find(player.activeDrinkId) : nullptr;
  return drink ? static_cast<int>(drink->paramDouble) : 0;
}

}  // namespace

int AllPersistentInfo::GenerateRandomMonsterId(int maxUserOwnedMonsterLevel) {
  const int bonus = RareMonsterBonus(*this);
  // A species that needs a higher level gets weight 0. With a bonus of 10, a weight of 5 becomes
  // 15, while a weight of 15 stays 15, since kCommonWeight itself counts as common.
  const auto monster = PickByWeight(allMonsters_list, [&](const Monster& monster) {
    if (monster.generateFromUserLevel > maxUserOwnedMonsterLevel) return 0;
    return monster.chanceToGenerate + (monster.chanceToGenerate < kCommonWeight ? bonus : 0);
  });
  return monster ? monster->id : kFallbackMonsterId;
}

int AllPersistentInfo::GenerateRandomPlaceObjectId(int maxUserOwnedMonsterLevel) {
  // One roll covers both chances: with 70 for monsters and 30 for chests it runs from 1 to 100,
  // where 70 still gives a monster and 71 a chest.
  const int roll = Random::Inclusive(1, chanceToGenerateMonsterInMap + chanceToGenerateTreasureChestInMap);
  if (roll > chanceToGenerateMonsterInMap) {
    return Place::GetPlaceObjectIdForTypeAndIdWithinTypeRange(PlaceObjectType::TreasureChest, kTreasureChestId);
  }
  return Place::GetPlaceObjectIdForTypeAndIdWithinTypeRange(PlaceObjectType::Monster,
                                                            GenerateRandomMonsterId(maxUserOwnedMonsterLevel));
}

std::shared_ptr<OwnedMonster> AllPersistentInfo::GenerateRandomMonster(int level) {
  const int id = GenerateRandomMonsterId(userInfo->maxMonsterLevel);
  return OwnedMonster::GetRandomStatsOwnedMonster(id, level, "Mighty " + allMonsters.at(id)->name);
}

// The answer and the timeout compete for one flag, and the first to set it calls onResult. A retry
// keeps the flag and the timeout of the first try, so the caller still gets one opponent and waits
// no longer for it.
void AllPersistentInfo::GetOpponentMonster(int level, OnOpponent onResult, bool isRetry) {
  if (!isRetry) {
    GetOpponentMonster_done = false;
    latestOpponentDelivered_ = std::make_shared<bool>(false);
    ManagerComponent::instance().StartRoutine(GetOpponentMonster_timeouter(level, onResult));
  }

  const auto onAnswer = [=, this, delivered = latestOpponentDelivered_](const std::shared_ptr<OwnedMonster>& monster) {
    if (!ClaimOpponentDelivery(*delivered)) return;
    // A null answer, or a monster without visuals or a catalogue entry here, gives way to a random
    // one.
    const bool canShow =
        monster && monster->monsterId() <= monsterVisualsCount && allMonsters.contains(monster->monsterId());
    onResult(canShow ? monster : GenerateRandomMonster(level));
  };
  BackendAPI::instance().GetOpponentMonster(level, {this, onAnswer});
}

Routine AllPersistentInfo::GetOpponentMonster_timeouter(int level, OnOpponent onResult) {
  // The event hub, which runs this, outlives any store.
  const Ref<AllPersistentInfo> store = this;
  // Holds on to this request's flag, because a later request puts a new one in
  // latestOpponentDelivered_.
  const std::shared_ptr<bool> delivered = latestOpponentDelivered_;
  for (float waited = 0; !*delivered && waited < kOpponentTimeoutSeconds; waited += Time::unscaledDelta()) {
    co_await NextFrame();
  }
  if (store && ClaimOpponentDelivery(*delivered)) onResult(GenerateRandomMonster(level));
}

bool AllPersistentInfo::ClaimOpponentDelivery(bool& delivered) {
  const bool isFirst = !std::exchange(delivered, true);
  // Reads the newest request's flag, not the one just claimed, so a late answer to an older
  // request does not mark the current one as done.
  GetOpponentMonster_done = *latestOpponentDelivered_;
  return isFirst;
}

}  // namespace fk
