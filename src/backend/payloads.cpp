/*
 * Maps backend payloads to JSON and builds the texts that their envelopes hash. The two are
 * separate lists: MapJson names the members that travel, while ToString passes to HashText just
 * those that count for the hash, in a fixed order. A member can therefore travel without affecting
 * the hash. Adding a member to a ToString, or reordering one, changes the hashed text, whatever
 * MapJson does.
 */
#include "backend/payloads.h"

#include "engine/clock.h"
#include "engine/json.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_challenges.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "store/store_offer.h"

namespace fk {

using protocol::HashText;

// The caller supplies every member but the last. The offset is read from the device at
// construction, so a request built before a change of time zone or daylight saving keeps the old
// one.
GeneralDataRequest::GeneralDataRequest(int monstersVersion, int abilitiesVersion, int otherItemsVersion,
                                       int itemsVersion, int recipesVersion, int storeOffersVersion,
                                       int dailyOffersVersion, int challengesVersion, Ticks prevUserDataUpdateTimestamp)
    : monstersVersion(monstersVersion),
      abilitiesVersion(abilitiesVersion),
      otherItemsVersion(otherItemsVersion),
      itemsVersion(itemsVersion),
      recipesVersion(recipesVersion),
      storeOffersVersion(storeOffersVersion),
      dailyOffersVersion(dailyOffersVersion),
      challengesVersion(challengesVersion),
      prevUserDataUpdateTimestamp(prevUserDataUpdateTimestamp),
      localTimeToUTCTimeDelta(WallClock::LocalOffset(WallClock::UtcNow())) {}

std::string GeneralDataRequest::ToString() const {
  // dailyOffersVersion, prevUserDataUpdateTimestamp and localTimeToUTCTimeDelta travel but are not
  // hashed.
  return HashText(monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion,
                  storeOffersVersion, challengesVersion);
}

void GeneralDataRequest::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion,
               storeOffersVersion, dailyOffersVersion, challengesVersion, prevUserDataUpdateTimestamp,
               localTimeToUTCTimeDelta);
}

std::string GeneralDataResponse::ToString() const {
  return HashText(monstersInfo, abilitiesInfo, otherItemsInfo, defencePointImpact, attackPointImpact, luckPointImpact,
                  minClientVersion);
}

void GeneralDataResponse::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, monstersInfo, abilitiesInfo, otherItemsInfo, itemIngredientsInfo, itemCookiesInfo, itemDrinksInfo,
               recipesInfo, storeOffersInfo, dailyOffersInfo, cookieSlotPrices, drinkSlotPrices, challengesVersion,
               challengesJSON, defencePointImpact, attackPointImpact, luckPointImpact, minClientVersion,
               blockingMessage, blockingLink, t, userDataUpToDate, dailyListId, dailyItemId);
}

std::string UserInfoUpdateRequest::ToString() const {
  // The order is not that of MapJson: here both email members and the name come before
  // googlePlayId. region, tutorialProgress and tosTimestamp are not hashed.
  return HashText(facebookId, email, email2, displayName, googlePlayId, gameCenterId);
}

void UserInfoUpdateRequest::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, facebookId, googlePlayId, gameCenterId, email, email2, displayName, region, tutorialProgress,
               tosTimestamp);
}

std::string UserDataResponse::ToString() const { return HashText(userInfo, userCurrencies); }

void UserDataResponse::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, userInfo, userCurrencies, userDiscoveredMonsters, userOwnedMonsters, userOwnedItemIngredients,
               userOwnedItemCookies, userOwnedItemDrinks, userChallenges);
}

// paramStr stays out of the text, so hiring monster 7 under two different names gives the same
// text.
std::string BuyItem::ToString() const { return HashText(type, id, quantity); }

void BuyItem::MapJson(JsonMapper& json) { JSON_MEMBERS(json, type, id, quantity, paramStr); }

std::string CurrenciesWithMessage::ToString() const { return HashText(currency1, currency2, message); }

void CurrenciesWithMessage::MapJson(JsonMapper& json) { JSON_MEMBERS(json, currency1, currency2, message); }

void SimpleResponse::MapJson(JsonMapper& json) { JSON_MEMBERS(json, message); }

std::string EndFightInfo::ToString() const {
  // The hash takes the text that FightTypeText gives for the enum's number, whereas MapJson hands
  // over the enum itself.
  return HashText(playerWon, protocol::FightTypeText(static_cast<int>(fightType)));
}

void EndFightInfo::MapJson(JsonMapper& json) { JSON_MEMBERS(json, playerWon, fightType); }

}  // namespace fk
