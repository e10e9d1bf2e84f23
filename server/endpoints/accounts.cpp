// The calls about the account as a whole: identity, balances, counters and challenge progress.
#include "server/endpoint.h"

namespace fk::server {
namespace {

using protocol::HashText;

constexpr int kRatingRewardCoins = 250;
// Also the highest valid type, since EndFight counts them from 1.
constexpr int kFightTypeCount = 3;
// As a request's randomChallengeCountUpdateTimestamp.
constexpr Ticks kStoreNow = 1;
// In bytes, for each of the four challenge texts. With every challenge of the shipped catalogue active, the game's
// longest is under 5 KiB.
constexpr std::size_t kMaxChallengeText = 16 * 1024;
// In bytes. A sign-in service's id has a few dozen characters at most, an e-mail address that mail can carry has 254,
// and the longest region, "N.America", has 9.
constexpr std::size_t kMaxExternalId = 128;
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxRegion = 32;

struct UserInfoUpdateRequest : ExternalIds {
  // The e-mail addresses are read only because they are hashed.
  std::optional<std::string> email, email2, displayName, region;
  std::optional<std::int64_t> tutorialProgress;
  std::optional<Ticks> tosTimestamp;

  // region, tutorialProgress and tosTimestamp are read from the request but are not part of its
  // hash text.
  std::string ToString() const { return HashText(facebookId, email, email2, displayName, googlePlayId, gameCenterId); }
};
BOOST_DESCRIBE_STRUCT(UserInfoUpdateRequest, (ExternalIds),
                      (email, email2, displayName, region, tutorialProgress, tosTimestamp))

struct CurrenciesWithMessage : Currencies {
  std::optional<std::string> message;

  std::string ToString() const { return HashText(currency1, currency2, message); }
};
BOOST_DESCRIBE_STRUCT(CurrenciesWithMessage, (Currencies), (message))

struct EndFightInfo {
  bool playerWon;
  int fightType;

  // Runs when the request is read, before EndFight checks the range, so FightTypeText can be given
  // any int.
  std::string ToString() const { return HashText(playerWon, protocol::FightTypeText(fightType)); }
};
BOOST_DESCRIBE_STRUCT(EndFightInfo, (), (playerWon, fightType))

bool IsGiven(const std::optional<std::string>& text) { return text && !text->empty(); }

// Both handlers that take this request call it first, so an oversized text is rejected before
// anything is looked up or linked. Absent texts pass.
void RequireFittingTexts(const UserInfoUpdateRequest& request) {
  RequireFittingName(request.displayName);
  for (const SignInService& service : kSignInServices) {
    RequireAtMost(request.*service.id, kMaxExternalId, "a sign-in id is too long");
  }
  RequireAtMost(request.email, kMaxEmail, "an e-mail address is too long");
  RequireAtMost(request.email2, kMaxEmail, "an e-mail address is too long");
  RequireAtMost(request.region, kMaxRegion, "the region is too long");
}

// The account that holds the request's id of this service.
std::optional<std::string> FindHolder(Call& call, const SignInService& service, const ExternalIds& request) {
  // An empty id counts as not given and is never looked up, so accounts cannot come to share an
  // empty link.
  return IsGiven(request.*service.id) ? call.storage.FindLink(service, *(request.*service.id)) : std::nullopt;
}

// Links each given id that is free, where the account has none of that service yet.
void LinkFreeIds(Call& call, const ExternalIds& request) {
  UserInfo& info = call.account.info;
  for (const SignInService& service : kSignInServices) {
    // An id that some account holds already is skipped without an error. A login goes on
    // regardless, while UpdateUserData has refused such conflicts before it gets here.
    if (!IsGiven(request.*service.id) || info.*service.id || FindHolder(call, service, request)) continue;
    info.*service.id = request.*service.id;
    // This goes straight to the storage, unlike the change to info, so callers must have made
    // their last refusal. It also needs info.deviceId, so the account must be found or created
    // first.
    call.storage.AddLink(service, *(info.*service.id), info.deviceId);
  }
}

template <typename Record>
Json OwnedBy(const Account& account, const Record& record) {
  Json json = ToJson(record);
  json["deviceId"] = account.info.deviceId;
  return json;
}

Json ItemList(const Account& account, int itemType) {
  Json list = Json::array();
  for (const ItemStack& stack : account.items) {
    // The account keeps all stacks in one list, and the answer splits them by type.
    if (stack.itemType == itemType) list.push_back({{"itemId", stack.itemId}, {"count", stack.amount}});
  }
  return list;
}

Payload UserData(const Account& account) {
  const UserInfo& info = account.info;
  // The lists start as empty arrays, so an account without monsters still sends [] for them.
  Json answer = {{"userInfo", ToJson(info)},
                 {"userCurrencies", OwnedBy(account, account.currencies)},
                 {"userDiscoveredMonsters", Json::array()},
                 {"userOwnedMonsters", Json::array()},
                 {"userOwnedItemIngredients", ItemList(account, kIngredient)},
                 {"userOwnedItemCookies", ItemList(account, kCookie)},
                 {"userOwnedItemDrinks", ItemList(account, kDrink)},
                 {"userChallenges", OwnedBy(account, account.challenges)}};
  // Sent as a string that itself contains JSON, not as a nested object.
  answer["userInfo"]["storeOffers_maxPurchases"] = ToJson(account.purchases).dump();
  for (const int id : account.discovered) answer["userDiscoveredMonsters"].push_back({{"monsterId", id}});
  for (const OwnedMonster& monster : account.monsters) answer["userOwnedMonsters"].push_back(OwnedBy(account, monster));
  // The hash text covers the identity, slots, experience and balances. Monsters, items and
  // challenges are in the answer only.
  return {std::move(answer),
          HashText(info.deviceId, info.displayName, info.monsterSlots, info.cookieSlots, info.drinkSlots,
                   info.totalUserXp, account.currencies.currency1, account.currencies.currency2)};
}

std::optional<Account> FindCaller(Call& call, const ExternalIds& request) {
  // Sign-in ids go before the device's id, so a player who signs in on another device gets the
  // linked account. With several ids, the first service in kSignInServices whose id has a holder
  // decides; ids without a holder are passed over.
  for (const SignInService& service : kSignInServices) {
    if (const auto holder = FindHolder(call, service, request)) return call.storage.FindAccount(holder);
  }
  return call.storage.FindAccount(call.envelope.deviceId);
}

Payload GetUserData(Call& call, const UserInfoUpdateRequest& request) {
  RequireFittingTexts(request);
  const std::optional<Account> stored = FindCaller(call, request);
  Account& account = call.account;
  // A caller who is not found gets a new account. It must be in place before LinkFreeIds, which
  // links to its deviceId.
  account = stored ? *stored : Account::Create(call.content, call.settings.region, call.now);

  // From here on, Plain and WithCurrencies calls are accepted from this installation, and the one
  // that fetched before has to fetch again.
  account.installation = call.envelope.deviceInstanceId;
  LinkFreeIds(call, request);
  // A login only fills in a name or a terms timestamp that is missing. UpdateUserData is the call
  // that replaces them.
  if (!account.info.displayName && IsGiven(request.displayName)) account.info.displayName = request.displayName;
  if (!account.info.tosTimestamp) account.info.tosTimestamp = request.tosTimestamp;
  // A new account is unequal to the empty optional and so is touched. A stored one is touched only
  // if the login changed it.
  if (account != stored) account.Touch(call.now);
  return UserData(account);
}

Payload UpdateUserData(Call& call, const UserInfoUpdateRequest& request) {
  RequireFittingTexts(request);
  UserInfo& info = call.account.info;
  // Every service is checked for another holder before any is checked for a different id on this
  // account. If a request has both conflicts, this refusal is the one it gets.
  for (const SignInService& service : kSignInServices) {
    const auto holder = FindHolder(call, service, request);
    if (holder && *holder != info.deviceId) throw Refusal{"already assigned to another"};
  }
  for (const SignInService& service : kSignInServices) {
    // Sending the id that the account already has is no conflict, and an account without one may
    // still gain it.
    if (IsGiven(request.*service.id) && info.*service.id && info.*service.id != request.*service.id) {
      throw Refusal{"already assigned another"};
    }
  }

  LinkFreeIds(call, request);
  if (IsGiven(request.displayName)) info.displayName = request.displayName;
  if (IsGiven(request.region)) info.region = *request.region;
  if (request.tosTimestamp) info.tosTimestamp = request.tosTimestamp;
  // The value is a set of bits that can only grow: a stored 5 and a sent 2 give 7, while a sent 1
  // leaves 5. An absent value adds nothing.
  info.tutorialProgress |= request.tutorialProgress.value_or(0);
  return Ok();
}

// The reward is a monster's id, 0 for coins, or negative for nothing.
Payload SetRated(Call& call, int reward) {
  // Called only for its rejection of an unknown monster; the result is not needed.
  if (reward > 0) Known(call.content.monsters.Find(reward));
  Account& account = call.account;
  // A repeat depends on the account's state, so it is a Refusal. This keeps the reward to one for
  // each account.
  if (account.info.ratedGPlay) throw Refusal{"already rated"};
  account.info.ratedGPlay = true;
  // A negative reward passes both lines: the account is marked as rated and gains nothing.
  if (reward == 0) account.Grant({.currencies = {kRatingRewardCoins, 0}});
  if (reward > 0) account.Discover(reward);
  return Ok();
}

Payload AddUserCurrencies(Call& call, const CurrenciesWithMessage& request) {
  // An absent message is rejected too, as an empty optional equals no text.
  Require(request.message == "add", "the message must be add");
  Currencies& balance = call.account.currencies;
  // Added in 64 bits, since an int sum could overflow before the check: 2,000,000,000 and
  // 200,000,000 make 2,200,000,000, which does not fit an int and is rejected. The amounts may be
  // negative, so 100 and -150 give -50, which is left to Pay.
  const std::int64_t coins = std::int64_t{balance.currency1} + request.currency1;
  const std::int64_t mutagens = std::int64_t{balance.currency2} + request.currency2;
  Require(std::in_range<int>(coins) && std::in_range<int>(mutagens), "a total would be too large");

  // Stored before Pay has judged it. If Pay refuses, Api puts the old balance back.
  balance = {static_cast<int>(coins), static_cast<int>(mutagens)};
  // Even nothing is more than a negative balance can pay.
  call.account.Pay({});
  return Ok();
}

Payload EndFight(Call& call, const EndFightInfo& fight) {
  Require(fight.fightType >= 1 && fight.fightType <= kFightTypeCount, "unknown fight type");
  // A lost fight raises this counter alone, so totalWonFights grows no faster than totalFights.
  ++call.account.info.totalFights;
  if (fight.playerWon) ++call.account.info.totalWonFights;
  return Ok();
}

// The last writer wins: two syncs in flight carry the same prevUpdateTimestamp, so it cannot tell which is newer.
Payload UpdateChallenges(Call& call, const UserChallenges& request) {
  // Pointers to members let the limit check and the copy run over the same four texts, so a text
  // added here gets both.
  constexpr std::array kTexts{&UserChallenges::challengesId, &UserChallenges::challengesProgress,
                              &UserChallenges::activeChallengesId, &UserChallenges::activeChallengesProgress};
  for (const auto text : kTexts) {
    const std::optional<std::string>& sent = request.*text;
    Require(!sent || sent->size() <= kMaxChallengeText, "a challenge text is too long");
  }
  UserChallenges& stored = call.account.challenges;
  stored.challengesVersion = request.challengesVersion;
  for (const auto text : kTexts) {
    // An absent text keeps what is stored, while an empty one replaces it. The version above is
    // overwritten in either case.
    if (request.*text) stored.*text = request.*text;
  }
  // Any value but 1 leaves the stored time alone, so the client can ask for the server's time but
  // not set one of its own.
  if (request.randomChallengeCountUpdateTimestamp == kStoreNow) stored.randomChallengeCountUpdateTimestamp = call.now;

  // The stamp has to move before the next line copies it, because the answer carries it to the
  // client.
  call.account.Touch(call.now);
  stored.prevUpdateTimestamp = call.account.stamp;
  return {OwnedBy(call.account, stored), stored.ToString()};
}

}  // namespace

// Each handler's second parameter decides what is read from the request. GetUserData is a Login
// since it fills call.account itself; AddUserCurrencies has the new totals added to its plain
// "ok".
std::vector<Endpoint> AccountEndpoints() {
  return {{"User/GetUserData", EndpointKind::Login, GetUserData},
          {"User/UpdateUserData", EndpointKind::Plain, UpdateUserData},
          {"User/SetRated", EndpointKind::Plain, SetRated},
          {"User/AddUserCurrencies", EndpointKind::WithCurrencies, AddUserCurrencies},
          {"User/EndFight", EndpointKind::Plain, EndFight},
          {"User/UpdateChallenges", EndpointKind::Plain, UpdateChallenges}};
}

}  // namespace fk::server
