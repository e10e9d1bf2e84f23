#pragma once

#include <cstdint>
#include <map>

#include "engine/date_time.h"
#include "records/storage_entity.h"
#include "tutorial/tutorial_states.h"

namespace fk {

// The player's account. Its timestamps are on the backend's clock (see TimeDelta).
class UserInfo : public UserStorageEntity {
 public:
  using UserStorageEntity::UserStorageEntity;

  // The chosen name, else the store's generated one.
  std::string displayName() const;
  void SetDisplayName(std::optional<std::string> name) { displayName_ = std::move(name); }
  bool displayNameWasSet() const { return displayName_ && !displayName_->empty(); }

  // At least 2 are stored. The second stays hidden, and this gives 1, while the current player has exactly one monster
  // and has not finished the tutorial that buys it.
  int monsterSlots() const;
  void SetMonsterSlots(int count);
  // To the stored count, which may be more than monsterSlots() shows.
  void AddMonsterSlots(int count) { SetMonsterSlots(monsterSlots_ + count); }
  // As the backend grants goods: up to protocol::kMaxMonsterSlots, keeping more from before the cap. Gives how many
  // were added.
  int GrantMonsterSlots(int count);
  // How many more GrantMonsterSlots would add.
  int RoomForMonsterSlots() const;

  // The flag of the running platform's shop.
  bool ratedCurrentPlatform() const;
  void SetRatedCurrentPlatform(bool rated);

  bool HasFinishedTutorial(TutorialStates chapter) const {
    return tutorialProgress & static_cast<std::int64_t>(chapter);
  }
  void FinishTutorial(TutorialStates chapter) { tutorialProgress |= static_cast<std::int64_t>(chapter); }

  std::string entityType() const override { return "UserInfo"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  int cookieSlots = 4;
  int drinkSlots = 4;
  int activeDrinkId = 0;           // The running boost, a DrinkIDs value; 0 for none.
  Ticks activeDrinkTimestamp = 0;  // When it ends.
  std::int64_t totalUserXp = 0;
  std::int64_t totalFights = 0;
  std::int64_t totalWonFights = 0;
  std::int64_t totalSteps = 0;
  std::int64_t totalActiveSteps = 0;
  int maxMonsterLevel = 1;
  std::optional<std::string> region;
  std::int64_t tutorialProgress = 0;  // The finished chapters, as TutorialStates bits.
  bool ratedWinStore = false;
  bool ratedGPlay = false;
  bool ratedAppStore = false;
  std::optional<std::string> facebookId;
  std::optional<std::string> googlePlayId;
  std::optional<std::string> gameCenterId;
  std::map<int, int> storeOffers_maxPurchases;  // Times bought, by offer id.
  std::optional<Ticks> tosTimestamp;            // When the terms were accepted.

 private:
  static constexpr int kMinMonsterSlots = 2;

  // The purchase counts travel as JSON inside a string.
  std::string storeOffers_maxPurchasesStr() const;
  void SetStoreOffers_maxPurchasesStr(const std::string& text);

  std::optional<std::string> displayName_;
  int monsterSlots_ = kMinMonsterSlots;
};

}  // namespace fk
