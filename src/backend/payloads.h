// What travels inside the envelopes of backend calls, beside the catalogue and player records. Member names are the
// wire's, and ToString is the text that an envelope hashes: neither can change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payload_lists.h"
#include "engine/date_time.h"
#include "engine/json_fwd.h"
#include "fight/fight_types.h"
#include "records/record_map.h"

namespace fk {

class Ability;
class DiscoveredMonster;
class ItemCookie;
class ItemDrink;
class ItemIngredient;
class Monster;
class OtherItem;
class OwnedMonster;
class Recipe;
class StoreOffersList;
class UserChallenges;
class UserCurrencies;
class UserInfo;
template <class T>
class OwnedItem;

// The versions of the catalogues that the client holds.
struct GeneralDataRequest {
  GeneralDataRequest(int monstersVersion, int abilitiesVersion, int otherItemsVersion, int itemsVersion,
                     int recipesVersion, int storeOffersVersion, int dailyOffersVersion, int challengesVersion,
                     Ticks prevUserDataUpdateTimestamp);

  std::string ToString() const;
  void MapJson(JsonMapper& json);

  int monstersVersion;
  int abilitiesVersion;
  int otherItemsVersion;
  int itemsVersion;
  int recipesVersion;
  int storeOffersVersion;
  int dailyOffersVersion;
  int challengesVersion;
  Ticks prevUserDataUpdateTimestamp;
  // The device's local time minus UTC.
  Ticks localTimeToUTCTimeDelta;
};

struct GeneralDataResponse {
  // A version of 1 or more replaces the client's catalogue.
  template <class T>
  using Catalogue = std::optional<ListWithVersion<std::shared_ptr<T>>>;

  std::string ToString() const;
  void MapJson(JsonMapper& json);

  Catalogue<Monster> monstersInfo;
  Catalogue<Ability> abilitiesInfo;
  Catalogue<OtherItem> otherItemsInfo;
  Catalogue<ItemIngredient> itemIngredientsInfo;
  Catalogue<ItemCookie> itemCookiesInfo;
  Catalogue<ItemDrink> itemDrinksInfo;
  Catalogue<Recipe> recipesInfo;
  Catalogue<StoreOffersList> storeOffersInfo;
  Catalogue<StoreOffersList> dailyOffersInfo;
  // Of one purchase after another.
  std::optional<RecordList<UserCurrencies>> cookieSlotPrices;
  std::optional<RecordList<UserCurrencies>> drinkSlotPrices;
  int challengesVersion = 0;
  std::optional<std::string> challengesJSON;
  float defencePointImpact = 0;
  float attackPointImpact = 0;
  float luckPointImpact = 0;
  int minClientVersion = 0;
  // A notice that, unless empty, blocks the game.
  std::optional<std::string> blockingMessage;
  std::optional<std::string> blockingLink;
  // The backend's clock.
  Ticks t = 0;
  bool userDataUpToDate = false;
  // Today's reward, if one is due.
  std::optional<int> dailyListId;
  std::optional<int> dailyItemId;
};

// The members of an account to change, or to look for it by. Name the ones you mean: {.displayName = name}.
struct UserDataChange {
  std::optional<std::string> facebookId{};
  std::optional<std::string> googlePlayId{};
  std::optional<std::string> gameCenterId{};
  std::optional<std::string> email{};
  std::optional<std::string> email2{};
  std::optional<std::string> displayName{};
  std::optional<std::string> region{};
  std::optional<std::int64_t> tutorialProgress{};
  std::optional<Ticks> tosTimestamp{};
};

struct UserInfoUpdateRequest : UserDataChange {
  std::string ToString() const;
  void MapJson(JsonMapper& json);
};

struct UserDataResponse {
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  std::shared_ptr<UserInfo> userInfo;
  std::shared_ptr<UserCurrencies> userCurrencies;
  // An answer that lacks one of the lists is refused: that is not the same as an empty one.
  std::optional<RecordList<DiscoveredMonster>> userDiscoveredMonsters;
  std::optional<RecordList<OwnedMonster>> userOwnedMonsters;
  std::optional<RecordList<OwnedItem<ItemIngredient>>> userOwnedItemIngredients;
  std::optional<RecordList<OwnedItem<ItemCookie>>> userOwnedItemCookies;
  std::optional<RecordList<OwnedItem<ItemDrink>>> userOwnedItemDrinks;
  std::shared_ptr<UserChallenges> userChallenges;
};

struct BuyItem {
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  // "monster", "other", "inventorySlot" or "storeOffer".
  std::string type;
  int id = 0;
  int quantity = 0;
  std::optional<std::string> paramStr{};
};

// In a request, amounts to add. In an answer, the player's new totals, unless they are negative, and the result word.
struct CurrenciesWithMessage {
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  int currency1 = 0;
  int currency2 = 0;
  std::optional<std::string> message{};
};

struct SimpleResponse {
  std::string ToString() const { return message.value_or(""); }
  void MapJson(JsonMapper& json);

  // The result word: "ok" for a success.
  std::optional<std::string> message;
};

struct EndFightInfo {
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  bool playerWon = false;
  FightType fightType{};
};

struct Empty {
  std::string ToString() const { return ""; }
  void MapJson(JsonMapper&) {}
};

}  // namespace fk
