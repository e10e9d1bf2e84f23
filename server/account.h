// A player's account. It is stored as the JSON of these records, so a change to their members needs a new schema
// version (storage.cpp), unless it only adds a std::optional. UserInfo, OwnedMonster and UserChallenges also travel.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/goods.h"
#include "server/record_json.h"

namespace fk::server {

struct Content;
struct Monster;

// Thrown when the account's state does not allow a call. The word is the answer, and the call changes nothing.
struct Refusal {
  const char* word;
};

// The player's ids at the sign-in services.
struct ExternalIds {
  std::optional<std::string> facebookId, googlePlayId, gameCenterId;
  bool operator==(const ExternalIds&) const = default;
};
BOOST_DESCRIBE_STRUCT(ExternalIds, (), (facebookId, googlePlayId, gameCenterId))

struct SignInService {
  const char* name;
  std::optional<std::string> ExternalIds::* id;
};
inline constexpr std::array<SignInService, 3> kSignInServices{{{"facebookId", &ExternalIds::facebookId},
                                                               {"googlePlayId", &ExternalIds::googlePlayId},
                                                               {"gameCenterId", &ExternalIds::gameCenterId}}};

struct UserInfo : ExternalIds {
  std::string deviceId;
  std::optional<std::string> displayName;
  int monsterSlots = 2;
  int cookieSlots = 4;
  int drinkSlots = 4;
  int activeDrinkId = 0;
  Ticks activeDrinkTimestamp = 0;
  std::int64_t totalUserXp = 0;
  std::int64_t totalFights = 0;
  std::int64_t totalWonFights = 0;
  // No call reports steps, so these stay 0.
  std::int64_t totalSteps = 0;
  std::int64_t totalActiveSteps = 0;
  int maxMonsterLevel = 1;
  std::string region;
  std::int64_t tutorialProgress = 0;
  bool ratedWinStore = false;
  bool ratedGPlay = false;
  bool ratedAppStore = false;
  std::optional<Ticks> tosTimestamp;
  bool operator==(const UserInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserInfo, (ExternalIds),
                      (deviceId, displayName, monsterSlots, cookieSlots, drinkSlots, activeDrinkId,
                       activeDrinkTimestamp, totalUserXp, totalFights, totalWonFights, totalSteps, totalActiveSteps,
                       maxMonsterLevel, region, tutorialProgress, ratedWinStore, ratedGPlay, ratedAppStore,
                       tosTimestamp))

struct OwnedMonster {
  // At full health, last set a day ago, so that a device whose clock is behind can still report a change.
  static OwnedMonster Create(const Monster& species, std::string name, int experience, Ticks now);

  int monsterId = 0;
  std::string displayName;
  // -1 stands for the species' default.
  int ability1 = -1, ability2 = -1, ability3 = -1;
  int attack = 0, defence = 0, luck = 0;
  int experience = 0;
  double currentHealth = 0;
  // On the device's clock.
  IsoTime currentHealthSetTime;
  int companionId = -1;
  bool operator==(const OwnedMonster&) const = default;
};
BOOST_DESCRIBE_STRUCT(OwnedMonster, (),
                      (monsterId, displayName, ability1, ability2, ability3, attack, defence, luck, experience,
                       currentHealth, currentHealthSetTime, companionId))

// The four texts mean nothing to the backend.
struct UserChallenges {
  int challengesVersion = -1;
  Ticks prevUpdateTimestamp = 0;
  std::optional<std::string> challengesId = "[]";
  std::optional<std::string> challengesProgress = "[]";
  std::optional<std::string> activeChallengesId = "[]";
  std::optional<std::string> activeChallengesProgress = "[]";
  std::optional<Ticks> randomChallengeCountUpdateTimestamp;

  std::string ToString() const;
  bool operator==(const UserChallenges&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserChallenges, (),
                      (challengesVersion, prevUpdateTimestamp, challengesId, challengesProgress, activeChallengesId,
                       activeChallengesProgress, randomChallengeCountUpdateTimestamp))

// Which call told of the pending reward, and what it told: a resend of that call, whose first answer may have been
// lost, hears the same news instead of having the reward credited unseen.
struct Announcement {
  std::string requestId;
  int list = 0;
  int offer = 0;
  bool operator==(const Announcement&) const = default;
};
BOOST_DESCRIBE_STRUCT(Announcement, (), (requestId, list, offer))

struct DailyRewards {
  Ticks lastAnnounced = 0;
  // The next reward, as indices.
  int list = 0;
  int offer = 0;
  // Announced, and so added by the client on its own, but not yet part of the account.
  std::optional<Goods> pending;
  // Of the pending reward, by a call that was protected against resends.
  std::optional<Announcement> announcement;
  // Set when the reward was announced to a client that fetches its user data before it adds the reward: until that
  // fetch, the reward stays out of what other calls answer. Absent in accounts from before it was kept.
  std::optional<bool> awaitsFetch;
  // The zone offset of the last announcement, in whose reckoning the game days are counted, and whether that
  // announcement changed it. Absent in accounts from before they were kept: the next call's zone is taken.
  std::optional<Ticks> zoneOffset;
  std::optional<bool> zoneMoved;
  // No reward is announced before this UTC time, whatever zone a call names: it is a day after the time before which
  // the last one could not come, or just after the last one, whichever is later. Absent in accounts from before it was
  // kept: just after the last announcement.
  std::optional<Ticks> notBefore;
  bool operator==(const DailyRewards&) const = default;
};
BOOST_DESCRIBE_STRUCT(DailyRewards, (),
                      (lastAnnounced, list, offer, pending, announcement, awaitsFetch, zoneOffset, zoneMoved,
                       notBefore))

// The start of an account's id, as the game's account screen shows it: enough for the machine's owner and the player to
// tell which account is meant, and too little to act for it. The whole id is the account's credential.
std::string ShownAccountId(const std::string& deviceId);

struct Account {
  // With an id that nobody can guess, and what the tutorial needs.
  static Account Create(const Content& content, std::string region, Ticks now);

  // Moves the stamp on, to record a change.
  void Touch(Ticks now);

  // Refuses unless both parts can be paid.
  void Pay(Currencies price);
  // Refuses goods that Grant would not give whole: monster slots past the cap ("slots full"), or cookies or drinks past
  // a full stack ("stack full"). A sale checks this before it charges.
  void RequireRoomFor(const Goods& goods) const;
  // Cuts monster slots at the cap and stacks at their capacity; a gift, such as the daily reward, may lose the rest.
  void Grant(const Goods& goods);
  void CreditPendingReward(Ticks now);
  // As above, unless the client is still to fetch its user data before it adds the reward.
  void CreditPendingRewardUnlessAwaitingFetch(Ticks now);

  // Items. A negative amount takes away; cookies and drinks are cut at what a slot holds.
  int ItemCount(int itemType, int itemId) const;
  int UsedSlots(int itemType) const;
  void AddItems(const ItemStack& stack);

  // Monsters.
  OwnedMonster* FindMonster(int monsterId);
  bool HasDiscovered(int monsterId) const;
  void Discover(int monsterId);

  UserInfo info;
  // When the account last changed. It rises with every change, whatever the clock does.
  Ticks stamp = 0;
  // The deviceInstanceId that last fetched the account. Calls from any other must reload first.
  std::optional<std::string> installation;
  Currencies currencies{450, 25};
  std::vector<int> discovered;
  std::vector<OwnedMonster> monsters;
  // In the order they came. No stack is empty.
  std::vector<ItemStack> items;
  // How often each limited offer was bought.
  std::map<int, int> purchases;
  UserChallenges challenges;
  DailyRewards daily;
  int advertsSinceBreak = 0;
  Ticks advertBreakEnd = 0;

  bool operator==(const Account&) const = default;
};
BOOST_DESCRIBE_STRUCT(Account, (),
                      (info, stamp, installation, currencies, discovered, monsters, items, purchases, challenges, daily,
                       advertsSinceBreak, advertBreakEnd))

}  // namespace fk::server
