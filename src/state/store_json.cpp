// The saved members of the store. Their names are the save format.
#include "backend/backend_api.h"
#include "engine/json.h"
#include "exploration/map_tile_info.h"
#include "exploration/place.h"
#include "records/ability.h"
#include "records/companion.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "social/fb_user_info.h"
#include "state/all_persistent_info.h"
#include "store/store_offer.h"

namespace fk {

// One list of members serves both writing and reading, which is why the Property calls take a
// getter and a setter. A member left out here is neither saved nor restored, unless it is handled
// separately as userDataStatus is in Dump. The caller opens and closes the surrounding JSON
// object.
void AllPersistentInfo::MapJson(JsonMapper& json) {
  // The catalogues are saved together with their versions, and those versions are what
  // GetGeneralData is given. A version kept without its list would tell the backend of data that
  // the store does not hold.
  JSON_MEMBERS(json, allAbilities, allAbilitiesVersion, allMonsters_list, allMonstersVersion, allCompanions_list,
               allCompanionsVersion, allOtherItems, allOtherItemsVersion, allItemIngredients_list, allItemCookies_list,
               allItemDrinks_list, allItemsVersion, allRecipes_list, allRecipesVersion, allStoreOffers_list,
               allStoreOffersVersion, allDailyOffers_list, allDailyOffersVersion, cookieSlotPrices, drinkSlotPrices,
               defencePointImpact, attackPointImpact, luckPointImpact);

  // Mapped in place through the pointer, so userInfo must already point to a record, when reading
  // as well as when writing.
  json.Member("userInfo", *userInfo);
  json.Property("save_currency1", *this, &AllPersistentInfo::save_currency1, &AllPersistentInfo::SetSave_currency1);
  json.Property("save_currency2", *this, &AllPersistentInfo::save_currency2, &AllPersistentInfo::SetSave_currency2);
  // For the player's monsters, companions and items the lists are saved, but not the maps that
  // index them. After a read the maps have to be refilled from the lists, as Reindex does.
  JSON_MEMBERS(json, currentUserMonster, userOwnedMonsters_list, userDiscoveredMonsters_list, userOwnedCompanions_list,
               userOwnedItemIngredients_list, userOwnedItemCookies_list, userOwnedItemDrinks_list,
               userOwnedItemCookies_listOrder, userOwnedItemDrinks_listOrder, newMonstersDiscovered,
               newCompanionsDiscovered, newIngredientsDiscovered, newCookiesDiscovered, newDrinksDiscovered);
  JSON_MEMBERS(json, deviceInstanceId, previousDeviceId, defaultPlayerName, facebookUserInfo,
               socialPlatformsAutoSignInStatus);

  JSON_MEMBERS(json, language, ARCameraEnabled, gpsUsageConsent, locationNotifications, generalNotifications,
               analyticsEnabled, lastTimeInFullScreen, previousStoreTab, prevInventoryTab, prevVadaruzuzivaTab,
               prevCraftingTab, monstersDefeated_topScores, monstersDefeated_globalScores, experience_topScores,
               experience_globalScores);
  JSON_MEMBERS(json, allGeneratedPlaces, allDefeatedPOIPlaces, allCachedMapTiles);

  JSON_MEMBERS(json, allChallengesJSON, allChallengesVersion, prevChallengesUpdateTimestamp,
               randomChallengeCountUpdateTimestamp, challengeSync);
  // Writing and reading use different sources here: the text written comes from calling the live
  // member function, while the text read is put in the underscored field as it is, without being
  // parsed. The inner lambdas hold liveText by reference, so they must not be called after
  // challengeText returns.
  const auto challengeText = [&](std::string_view name, auto liveText, std::string& field) {
    json.Property(name, [&] { return (this->*liveText)(); }, [&](std::string text) { field = std::move(text); });
  };
  challengeText("allChallengesIdJSON", &AllPersistentInfo::allChallengesIdJSON, _allChallengesIdJSON);
  challengeText("allChallengesProgressJSON", &AllPersistentInfo::allChallengesProgressJSON, _allChallengesProgressJSON);
  challengeText("activeChallengesIdJSON", &AllPersistentInfo::activeChallengesIdJSON, _activeChallengesIdJSON);
  challengeText("activeChallengesProgressJSON", &AllPersistentInfo::activeChallengesProgressJSON,
                _activeChallengesProgressJSON);

  // Two of these stamps steer OnApplicationResumed: timestampWhenWasPlayerPrefsWritten gives the
  // time away, and prevDailyRewardTimestamp the number of days passed. A write stamp of 0 rules
  // out the refresh there.
  JSON_MEMBERS(json, launchCount, rateWins, rateOffersCount, rateDoNotShowDialogThisSession, rateNeedShowThankYou,
               quitFromPreviousFight, timestampWhenWasPlayerPrefsWritten, prevDailyRewardTimestamp, limitAdsUntil);
  // A save that holds changes which the backend has not confirmed must not pass for current at the next start.
  json.Property(
      "prevUserDataUpdateTimestamp",
      [&] { return BackendAPI::HasUnconfirmedCalls() ? 0 : prevUserDataUpdateTimestamp; },
      [&](Ticks stamp) { prevUserDataUpdateTimestamp = stamp; });

  // Last, because they take effect outside the store: a save that fails further up leaves the volumes alone.
  json.Property("soundFXVolume", *this, &AllPersistentInfo::soundFXVolume, &AllPersistentInfo::SetSoundFXVolume);
  json.Property("musicVolume", *this, &AllPersistentInfo::musicVolume, &AllPersistentInfo::SetMusicVolume);
}

// Gives the whole store as JSON text: the status first, then everything that MapJson names.
std::string AllPersistentInfo::Dump() {
  // Indexed by the numeric value of userDataStatus, so the names must stay in the order of the
  // enum: value 2 gives "UpToDate". A new enumerator needs its name here, or the lookup reads past
  // the end of the array.
  constexpr std::string_view kStatusNames[] = {"NotAvailable", "MayBeOutdated", "UpToDate"};
  // Has to come before MapJson, which writes the currencies through the save_currency1 and
  // save_currency2 getters.
  TakeCurrenciesForSave();

  JsonWriter writer;
  JsonMapper json(writer);
  writer.BeginObject();
  // Written outside MapJson, so reading a save through MapJson does not bring the old status back.
  json.WriteOnly("userDataStatus", std::string(kStatusNames[static_cast<int>(userDataStatus())]));
  MapJson(json);
  writer.EndObject();
  return writer.TakeText();
}

}  // namespace fk
