// The calls that work without an account: the catalogue with the daily reward, and quick-fight opponents.
#include <fmt/format.h>

#include "protocol/envelope.h"
#include "protocol/formulas.h"
#include "server/endpoint.h"

namespace fk::server {
namespace {

using protocol::HashText;

constexpr double kDefencePointImpact = 0.009;
constexpr double kAttackPointImpact = 0.01;
constexpr double kLuckPointImpact = 0.01;

constexpr Ticks kDayTurnsAt = 2 * protocol::kTicksPerHour;
constexpr Ticks kMaxZoneOffset = 14 * protocol::kTicksPerHour;
constexpr Ticks kLeastBetweenRewardsOfMovedZones = 20 * protocol::kTicksPerHour;

constexpr std::array kOpponentNames{"Biscuit", "Grumbles", "Noodle",  "Sir Chomp", "Pickle",  "Wobble",
                                    "Mango",   "Tofu",     "Gizmo",   "Nibbles",   "Pogo",    "Waffles",
                                    "Ziggy",   "Pudding",  "Bonkers", "Marbles",   "Tango",   "Snuffles",
                                    "Bruno",   "Olive",    "Rumpus",  "Doodle",    "Paprika", "Lady Fang"};

struct GeneralDataRequest {
  int monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion, storeOffersVersion,
      dailyOffersVersion, challengesVersion;
  Ticks prevUserDataUpdateTimestamp, localTimeToUTCTimeDelta;

  std::string ToString() const {
    return HashText(monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion,
                    storeOffersVersion, challengesVersion);
  }
};
BOOST_DESCRIBE_STRUCT(GeneralDataRequest, (),
                      (monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion,
                       storeOffersVersion, dailyOffersVersion, challengesVersion, prevUserDataUpdateTimestamp,
                       localTimeToUTCTimeDelta))

// Adds the list, or version 0 if the client holds it already. Returns its hash text.
template <typename Record>
std::string AddList(Json& answer, const char* member, const Catalogue<Record>& catalogue, int clientVersion) {
  if (clientVersion == catalogue.version) {
    answer[member] = {{"version", 0}};
    return protocol::VersionedListText(0, std::nullopt);
  }
  answer[member] = {{"version", catalogue.version}, {"items", catalogue.served}};
  return protocol::VersionedListText(catalogue.version, catalogue.items.size());
}

// Before it, no reward is due. Each reward has a turn, the earliest time at which it could come; turns are at least a
// day apart, and a reward comes before the next turn, since that is at least just after it. So any n rewards span
// more than n - 2 days, as those of one who stays in one zone do, whatever zones the calls name: in 20 days, 21 at
// most. One who stays is never held back by it: the turns then fall at or before the days' own.
Ticks NextTurn(const DailyRewards& daily) { return daily.notBefore.value_or(daily.lastAnnounced + 1); }

// Whether a new day's reward is due. The days are counted in the zone of the last announcement, whatever zone a call
// names, so that no offset, however it slides, turns a day twice. A player who stays in that zone gets one at the
// first call of each game day. A call from another zone, and the first in the zone that an announcement moved to,
// must also come a good part of a day after the last: one who travels still gets one a day. And none comes before its
// turn, so that one who changes the offset to gain days gets no more than one who stays.
bool IsRewardDue(const DailyRewards& daily, Ticks zoneOffset, Ticks now) {
  if (now < NextTurn(daily)) return false;
  const Ticks kept = daily.zoneOffset.value_or(zoneOffset);
  const auto gameDay = [shift = kept - kDayTurnsAt](Ticks time) { return (time + shift) / protocol::kTicksPerDay; };
  if (gameDay(daily.lastAnnounced) >= gameDay(now)) return false;
  const bool isAnotherZone = zoneOffset != kept || daily.zoneMoved.value_or(false);
  return !isAnotherZone || now - daily.lastAnnounced >= kLeastBetweenRewardsOfMovedZones;
}

// The client adds the reward itself, after whatever user data it fetches next, and never reports it. So the goods
// wait as pending and the stamp stays: that fetch must not hold them yet.
void AnnounceDailyReward(const Call& call, Account& account, Ticks zoneOffset, Json& answer) {
  zoneOffset = std::clamp(zoneOffset, -kMaxZoneOffset, kMaxZoneOffset);
  DailyRewards& daily = account.daily;
  if (!daily.zoneOffset) daily.zoneOffset = zoneOffset;
  if (account.monsters.empty() || !IsRewardDue(daily, zoneOffset, call.now)) return;

  const auto& lists = call.content.dailyOffers.items;
  // Wrapping here also copes with a pack that has lost a list since.
  if (daily.list >= std::ssize(lists)) daily.list = daily.offer = 0;
  const auto& offers = lists[daily.list].offers;
  answer["dailyListId"] = daily.list;
  answer["dailyItemId"] = daily.offer;
  daily.pending = offers.at(daily.offer).goods;
  daily.notBefore = std::max(NextTurn(daily) + protocol::kTicksPerDay, call.now + 1);
  daily.lastAnnounced = call.now;
  daily.zoneMoved = zoneOffset != *daily.zoneOffset;
  daily.zoneOffset = zoneOffset;
  if (!call.requestId.empty()) daily.announcement = {call.requestId, daily.list, daily.offer};
  if (++daily.offer == std::ssize(offers)) {
    daily.offer = 0;
    ++daily.list;
  }
}

void AddAccountNews(const Call& call, const GeneralDataRequest& request, Json& answer) {
  answer["userDataUpToDate"] = false;
  std::optional<Account> account = call.storage.FindAccount(call.envelope.deviceId);
  if (!account) return;

  // In these cases the client stops reading before it comes to the reward.
  const bool isStopped =
      call.envelope.clientVersion < call.settings.minClientVersion || !call.settings.blockingMessage.empty();
  const std::optional<Announcement>& told = account->daily.announcement;
  // Only the same stamp: a client that is ahead has seen changes that this database has lost, as from an older copy
  // of its file, and must take the account as it now stands.
  const auto isUpToDate = [&](const Account& held) {
    return held.installation == call.envelope.deviceInstanceId && request.prevUserDataUpdateTimestamp == held.stamp;
  };
  if (request.prevUserDataUpdateTimestamp > account->stamp) {
    call.log(
        fmt::format("The database {} is behind a game: the account {} stands at stamp {}, but the game has seen "
                    "{}. What changed in between is lost here; the game fetches the account as it stands.",
                    call.storage.file().string(), ShownAccountId(account->info.deviceId), account->stamp,
                    request.prevUserDataUpdateTimestamp));
  }
  if (isStopped || request.prevUserDataUpdateTimestamp == protocol::kNoStamp) {
    // Neither credits nor announces.
  } else if (told && told->requestId == call.requestId) {
    // A resend of the call that told of it: its first answer may have been lost, and the reward with it.
    answer["dailyListId"] = told->list;
    answer["dailyItemId"] = told->offer;
  } else {
    const DailyRewards before = account->daily;
    account->CreditPendingReward(call.now);
    AnnounceDailyReward(call, *account, request.localTimeToUTCTimeDelta, answer);
    // A client that is behind fetches its user data before it adds the reward, and a call that it makes meanwhile
    // must not answer with the reward in it, or the fetch would hold it and the client add it once more.
    if (account->daily.pending && !isUpToDate(*account)) account->daily.awaitsFetch = true;
    if (account->daily != before) call.storage.Save(*account);
  }
  answer["userDataUpToDate"] = isUpToDate(*account);
}

Payload GetGeneralData(Call& call, const GeneralDataRequest& request) {
  const Content& content = call.content;
  const Settings& settings = call.settings;
  Json answer = {{"cookieSlotPrices", ToJson(content.cookieSlotPrices)},
                 {"drinkSlotPrices", ToJson(content.drinkSlotPrices)},
                 {"challengesVersion", 0},
                 {"defencePointImpact", kDefencePointImpact},
                 {"attackPointImpact", kAttackPointImpact},
                 {"luckPointImpact", kLuckPointImpact},
                 {"minClientVersion", settings.minClientVersion},
                 {"t", call.now}};

  const std::string monsters = AddList(answer, "monstersInfo", content.monsters, request.monstersVersion);
  const std::string abilities = AddList(answer, "abilitiesInfo", content.abilities, request.abilitiesVersion);
  const std::string otherItems = AddList(answer, "otherItemsInfo", content.otherItems, request.otherItemsVersion);
  AddList(answer, "itemIngredientsInfo", content.ingredients, request.itemsVersion);
  AddList(answer, "itemCookiesInfo", content.cookies, request.itemsVersion);
  AddList(answer, "itemDrinksInfo", content.drinks, request.itemsVersion);
  AddList(answer, "recipesInfo", content.recipes, request.recipesVersion);
  AddList(answer, "storeOffersInfo", content.storeOffers, request.storeOffersVersion);
  AddList(answer, "dailyOffersInfo", content.dailyOffers, request.dailyOffersVersion);
  if (request.challengesVersion != content.challengesVersion) {
    answer["challengesVersion"] = content.challengesVersion;
    answer["challengesJSON"] = content.challengesJSON;
  }

  if (!settings.blockingMessage.empty()) answer["blockingMessage"] = settings.blockingMessage;
  if (!settings.blockingLink.empty()) answer["blockingLink"] = settings.blockingLink;
  AddAccountNews(call, request, answer);
  return {std::move(answer), HashText(monsters, abilities, otherItems, float{kDefencePointImpact},
                                      float{kAttackPointImpact}, float{kLuckPointImpact}, settings.minClientVersion)};
}

Payload GetOpponentMonster(Call& call, int level) {
  Require(level >= 1, "the level must be 1 or more");
  level = std::min(level, protocol::kMaxMonsterLevel);

  const auto& monsters = call.content.monsters.items;
  std::vector<int> weights;
  for (const Monster& monster : monsters) {
    weights.push_back(monster.generateFromUserLevel <= level ? monster.chanceToGenerate : 0);
  }
  const Monster& species = monsters[std::discrete_distribution<>(weights.begin(), weights.end())(call.random)];

  const auto pick = [&](const auto& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(call.random)];
  };
  auto opponent = OwnedMonster::Create(species, pick(kOpponentNames), protocol::OpponentExperience(level), call.now);
  const std::array stats{&opponent.attack, &opponent.defence, &opponent.luck};
  for (int point = 0; point < level; ++point) ++*pick(stats);
  return {ToJson(opponent), HashText(opponent.monsterId, opponent.displayName, opponent.experience)};
}

}  // namespace

std::vector<Endpoint> GeneralEndpoints() {
  return {{"General/GetGeneralData", EndpointKind::General, GetGeneralData},
          {"General/GetOpponentMonster", EndpointKind::General, GetOpponentMonster}};
}

}  // namespace fk::server
