/*
 * Guards the account's stored values and turns them into hash text and JSON. The name and the slot
 * count shown to the player can differ from the stored ones, because both look at the loaded
 * AllPersistentInfo; with none loaded, an unset name is empty and the stored slot count is shown.
 * Changes to the slots work on the stored count.
 */
#include "records/user_info.h"

#include "engine/json.h"
#include "platform/device.h"
#include "protocol/formulas.h"
#include "protocol/hash_text.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// Picked at compile time, so the getter and the setter share one flag. A platform that is neither
// Android nor iOS uses ratedWinStore.
constexpr bool UserInfo::* kRatedHere = Device::kPlatform == PlatformKind::Android ? &UserInfo::ratedGPlay
                                        : Device::kPlatform == PlatformKind::iOS   ? &UserInfo::ratedAppStore
                                                                                   : &UserInfo::ratedWinStore;

}  // namespace

std::string UserInfo::displayName() const {
  if (displayNameWasSet()) return *displayName_;
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  return store ? store->defaultPlayerName : "";
}

int UserInfo::monsterSlots() const {
  const AllPersistentInfo* store = AllPersistentInfo::loadedInstance();
  const bool secondSlotIsHidden = store && monsterSlots_ == kMinMonsterSlots &&
                                  !store->userInfo->HasFinishedTutorial(TutorialStates::BuySlot) &&
                                  store->userOwnedMonsters_list.size() == 1;
  return secondSlotIsHidden ? 1 : monsterSlots_;
}

void UserInfo::SetMonsterSlots(int count) { monsterSlots_ = std::max(count, kMinMonsterSlots); }

int UserInfo::GrantMonsterSlots(int count) {
  // With one slot of room left, a grant of 3 adds 1. A negative count adds nothing.
  const int added = std::clamp(count, 0, RoomForMonsterSlots());
  monsterSlots_ += added;
  return added;
}

// A stored count above the cap gives 0, not a negative number, which std::clamp in
// GrantMonsterSlots could not take as its upper bound.
int UserInfo::RoomForMonsterSlots() const { return std::max(protocol::kMaxMonsterSlots - monsterSlots_, 0); }

bool UserInfo::ratedCurrentPlatform() const { return this->*kRatedHere; }

void UserInfo::SetRatedCurrentPlatform(bool rated) { this->*kRatedHere = rated; }

std::string UserInfo::storeOffers_maxPurchasesStr() const { return ToJson(storeOffers_maxPurchases); }

void UserInfo::SetStoreOffers_maxPurchasesStr(const std::string& text) {
  // Cleared first, so that empty text means no purchases instead of keeping the old counts.
  storeOffers_maxPurchases.clear();
  if (!text.empty()) FromJson(text, storeOffers_maxPurchases);
}

std::string UserInfo::ToString() const {
  // Uses the stored name and slot count, so the text does not change with what the loaded store
  // makes visible.
  return protocol::HashText(deviceId, displayName_, monsterSlots_, cookieSlots, drinkSlots, totalUserXp);
}

void UserInfo::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, deviceId);
  json.Member("displayName", displayName_);
  // The JSON carries the visible count. A hidden second slot is written as 1, and SetMonsterSlots
  // raises it to 2 again on reading.
  json.Property("monsterSlots", *this, &UserInfo::monsterSlots, &UserInfo::SetMonsterSlots);
  JSON_MEMBERS(json, cookieSlots, drinkSlots, activeDrinkId, activeDrinkTimestamp, totalUserXp, totalFights,
               totalWonFights, totalSteps, totalActiveSteps, maxMonsterLevel, region, tutorialProgress, ratedWinStore,
               ratedGPlay, ratedAppStore, facebookId, googlePlayId, gameCenterId, tosTimestamp);
  json.Property("storeOffers_maxPurchases", *this, &UserInfo::storeOffers_maxPurchasesStr,
                &UserInfo::SetStoreOffers_maxPurchasesStr);
}

}  // namespace fk
