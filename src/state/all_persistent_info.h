#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/challenge_sync.h"
#include "engine/date_time.h"
#include "engine/delegate.h"
#include "engine/json_fwd.h"
#include "engine/routine.h"
#include "fight/fight_types.h"
#include "protocol/envelope.h"
#include "protocol/formulas.h"
#include "records/record_map.h"
#include "ui/int_with_on_change.h"

namespace fk {

class Ability;
class Companion;
class DiscoveredMonster;
class GeneratedPlace;
class ItemCookie;
class ItemDrink;
class ItemIngredient;
class Monster;
class OtherItem;
class OwnedCompanion;
class OwnedMonster;
class POIPlace;
class Recipe;
class StoreOffer;
class StoreOffersList;
class UserCurrencies;
class UserInfo;
struct MapTileInfo;
struct OwnedMonsterUpdate;
template <class T>
class OwnedItem;
enum class StoreOffersListType;
namespace qrvPlugin::Facebook {
struct FBUserInfo;
}

enum class SignInOptions { Facebook = 1, GooglePlay = 2, GameCenter = 3 };

// Everything the game knows: the backend's catalogues, the player's records, settings and counters. One store is
// current at a time. It is read from the local save at its first use, brought up to date by LoadInfo, and replaced only
// by a sign-out, an account restore or a full reload, so do not keep a reference to it across frames.
//
// Most collections are held twice: as a list, which is what is saved, and as a map by id. Both share the same records,
// and whoever changes one changes the other. Timestamps are UTC ticks of the device's clock, unless said otherwise.
class AllPersistentInfo : public Object {
 public:
  enum class UserDataStatus {
    NotAvailable,   // The player data must not be used.
    MayBeOutdated,  // It comes from the save, and the backend has not confirmed it.
    UpToDate,       // Only now may it be changed, and only now is it saved.
  };
  using SignInOptions = fk::SignInOptions;
  enum class SocialPlatformsAutoSignInStatus { DontTry, TryOnce, AlwaysTry };

  // Receives an action's result word: empty for success.
  using OnResult = Delegate<void(const std::string&)>;

  // What this build offers.
  static constexpr int thisClientVersion = protocol::kClientVersion;
  static constexpr bool supportsAR = true;
  static constexpr bool supportsNetwork = false;
  static constexpr bool isWin10DesktopMode = false;
  static constexpr int fightBackgroundsCount = 3;
  static constexpr int monsterVisualsCount = 42;
  static constexpr int companionVisualsCount = 20;

  // Fixed rules.
  static constexpr int MONSTER_NAME_MAX_LENGHT = 50;
  static constexpr int SCAN_PRICE_ID = 2;
  static constexpr int maxCookieSlotsCount = 14;
  static constexpr int maxDrinkSlotsCount = 14;
  static constexpr int maxCookieDrinkSlotsCapacity = protocol::kStackCapacity;
  static constexpr int rateCurrency1 = 250;
  static constexpr int chanceToGenerateMonsterInMap = 8;
  static constexpr int chanceToGenerateTreasureChestInMap = 2;
  // In seconds.
  static constexpr int POI_PLACE_RESPAWN_TIME = 86400;
  static constexpr std::int64_t RELOAD_INFO_FROM_BACKEND_WHEN_IN_BACKGROUND_MORE_THAN = 1200;
  static constexpr std::int64_t LIMIT_ADS_FOR = 21600;

  // For the save reader.
  AllPersistentInfo();
  AllPersistentInfo(const AllPersistentInfo&) = delete;
  AllPersistentInfo& operator=(const AllPersistentInfo&) = delete;
  ~AllPersistentInfo() override;

  // The current store. Asking for it while the save is being read, or after that has failed, throws std::logic_error.
  static AllPersistentInfo& instance();
  static bool isInstanceLoaded() { return loadedInstance() != nullptr; }
  // These two never read the save: null without a store, the second also while the player data is NotAvailable.
  static AllPersistentInfo* loadedInstance();
  static AllPersistentInfo* readyInstance();
  // Destroys the store and stops its load sequence. The next use reads the save again.
  static void NullifyInstance();

  static UserDataStatus userDataStatus();
  static void SetUserDataStatus(UserDataStatus status);
  // When the terms were accepted, in server time, kept until the player has a device id to report it with.
  static std::optional<Ticks> tempTosTimestamp();
  static void SetTempTosTimestamp(std::optional<Ticks> timestamp);
  static std::string FormattedVersion();

  // The local save. It is written only while the data is UpToDate; the preferences are flushed in any case.
  static void SaveToPlayerPrefs();
  // Before the store takes in another account than its own: a save with progress in it is copied to a file first, and
  // is not replaced until the copy exists.
  void KeepSaveOfReplacedAccount(const std::optional<std::string>& newDeviceId) const;
  // The settings that a store starts with when there is no save, so that they survive a sign-out.
  static void SetDefaultParams(bool gpsUsageConsent, float soundFXVolume, float musicVolume,
                               const std::string& language, bool analyticsEnabled);
  // The store as a save would hold it, and the status, for tools. Unlike a save it does not count as the time of the
  // last one.
  std::string Dump();
  void MapJson(JsonMapper& json);

  // The load sequence: fetches what has changed on the backend. It takes over from one that is running.
  void LoadInfo(bool forceUserDataRedownload, bool skipTosCheck);
  bool isLoadingInfo() const { return loadInfoRoutine_.IsRunning(); }
  // Has the next load sequence fetch the player data even if the backend's has not changed.
  void MarkUserDataStale();
  // Hands the saved step counts to the step counter, which reports back to this store.
  void StartStepCounter();

  // Pause and resume, and the messages that end the game.
  void OnApplicationFocusOrUnpause(bool activated);
  static void HandleTotalFail();
  // The backend holds the account but cannot read it: unlike a failure, that does not pass.
  static void HandleDamagedAccount();
  void HandleOldClientVersion();
  void HandleCustomMessageFromBackend(const std::string& messageStr, const std::string& linkStr);

  // Player actions (backend/). They show their effect at once and take it back if the backend refuses.
  void AddCurrencies(int addCurrency1, int addCurrency2, OnResult onResult = {});
  void AddUserDiscoveredMonster(int monsterId, OnResult onResult = {});
  void AddSlots(int count, OnResult onResult = {});
  void BuyMonster(int monsterId, OnResult onResult = {});
  void BuyMonster_internal(int monsterId, OnResult onResult);
  void ReleaseMonster(int monsterId, OnResult onResult = {});
  void SwapMonsterAbility(int monsterId, int abilitySlot, const std::shared_ptr<Ability>& ability,
                          OnResult onResult = {});
  // UpdateUserOwnedMonster({.monsterId = id, .displayName = name})
  void UpdateUserOwnedMonster(const OwnedMonsterUpdate& update, OnResult onResult = {});

  // The paid map scan (backend/). The list is empty unless the scan succeeded.
  using OnScanResult = Delegate<void(const std::string&, const RecordList<POIPlace>&)>;
  void Scan(double currLat, double currLon, OnScanResult onResult = {});
  void Scan_internal(double currLat, double currLon, OnScanResult onResult);
  RecordList<POIPlace> GetClosePOIPlaces(double currLat, double currLon);

  // Rating, launches and steps (backend/).
  void SetRated(int monsterId, OnResult onResult = {});
  void ShowRateThankYouDialog();
  void HandleLaunchCountAndRateDialogLogic();
  void OnUpdateSteps(std::int64_t total, std::int64_t active);
  void OnAddStepsActive(std::int64_t active, int stepDifference);

  // Random monsters and opponents (backend/).
  using OnOpponent = Delegate<void(const std::shared_ptr<OwnedMonster>&)>;
  int GenerateRandomMonsterId(int maxUserOwnedMonsterLevel);
  int GenerateRandomPlaceObjectId(int maxUserOwnedMonsterLevel);
  std::shared_ptr<OwnedMonster> GenerateRandomMonster(int level);
  // Calls back once: with the backend's opponent, or after five seconds with a random one.
  void GetOpponentMonster(int level, OnOpponent onResult, bool isRetry = false);
  Routine GetOpponentMonster_timeouter(int level, OnOpponent onResult);

  // Real-money products (store/).
  void LoadIAPsInfo();
  void CheckForUnfulfilledConsumables();

  // The catalogues. A version of -1 makes the load sequence fetch one again.
  RecordMap<Ability> allAbilities;
  int allAbilitiesVersion = -1;
  RecordMap<Monster> allMonsters;
  RecordList<Monster> allMonsters_list;
  int allMonstersVersion = -1;
  RecordMap<Companion> allCompanions;
  RecordList<Companion> allCompanions_list;
  int allCompanionsVersion = -1;  // Never changes: the companions are made locally.
  RecordMap<OtherItem> allOtherItems;
  int allOtherItemsVersion = -1;
  RecordMap<ItemIngredient> allItemIngredients;
  RecordList<ItemIngredient> allItemIngredients_list;
  RecordMap<ItemCookie> allItemCookies;
  RecordList<ItemCookie> allItemCookies_list;
  RecordMap<ItemDrink> allItemDrinks;
  RecordList<ItemDrink> allItemDrinks_list;
  int allItemsVersion = -1;
  RecordMap<Recipe> allRecipes;
  RecordList<Recipe> allRecipes_list;
  int allRecipesVersion = -1;
  RecordMap<StoreOffersList, StoreOffersListType> allStoreOffers;
  RecordList<StoreOffersList> allStoreOffers_list;
  int allStoreOffersVersion = -1;
  RecordMap<StoreOffer, std::string> allIAPs_productId_to_StoreOffer;
  RecordList<StoreOffersList> allDailyOffers_list;  // A list for each cycle, an offer for each day.
  int allDailyOffersVersion = -1;
  std::optional<RecordList<UserCurrencies>> cookieSlotPrices;  // One for each further pair of slots.
  std::optional<RecordList<UserCurrencies>> drinkSlotPrices;
  int defaultMonster1Id = -1;  // The starters.
  int defaultMonster2Id = -1;
  int defaultMonster3Id = -1;
  float defencePointImpact = 0.009f;  // What one stat point weighs in a fight.
  float attackPointImpact = 0.01f;
  float luckPointImpact = 0.01f;
  float restoreHealthPerSecond = 0.5f;

  // The player.
  std::shared_ptr<UserInfo> userInfo;  // Never null.
  IntWithOnChange currency1;           // Coins.
  IntWithOnChange currency2;           // Mutagens.
  int currentUserMonster = 0;          // An index into userOwnedMonsters_list.
  RecordMap<OwnedMonster> userOwnedMonsters;
  RecordList<OwnedMonster> userOwnedMonsters_list;
  RecordMap<DiscoveredMonster> userDiscoveredMonsters;
  RecordList<DiscoveredMonster> userDiscoveredMonsters_list;
  RecordMap<OwnedCompanion> userOwnedCompanions;
  RecordList<OwnedCompanion> userOwnedCompanions_list;
  RecordMap<OwnedItem<ItemIngredient>> userOwnedItemIngredients;
  RecordList<OwnedItem<ItemIngredient>> userOwnedItemIngredients_list;
  RecordMap<OwnedItem<ItemCookie>> userOwnedItemCookies;
  RecordList<OwnedItem<ItemCookie>> userOwnedItemCookies_list;
  RecordMap<OwnedItem<ItemDrink>> userOwnedItemDrinks;
  RecordList<OwnedItem<ItemDrink>> userOwnedItemDrinks_list;
  std::vector<int> userOwnedItemCookies_listOrder;
  std::vector<int> userOwnedItemDrinks_listOrder;
  // Falls back to the first monster when the list has shrunk past the current one.
  void KeepCurrentMonsterInRange();
  // Of the monsters owned now; at least 1.
  int HighestOwnedMonsterLevel() const;
  // The currencies as last saved or read. Setting one also sets the live counter.
  int save_currency1() const { return save_currency1_; }
  int save_currency2() const { return save_currency2_; }
  void SetSave_currency1(int value);
  void SetSave_currency2(int value);

  // Ids that carry a "new" badge. The tab badges remove ids from these very lists.
  std::vector<int> newMonstersDiscovered;
  std::vector<int> newCompanionsDiscovered;
  std::vector<int> newIngredientsDiscovered;
  std::vector<int> newCookiesDiscovered;
  std::vector<int> newDrinksDiscovered;

  // Identity and sign-in.
  std::string deviceInstanceId;  // Of this installation; the player's own id is userInfo->deviceId.
  std::string previousDeviceId;  // Always empty.
  std::string defaultPlayerName;
  std::shared_ptr<qrvPlugin::Facebook::FBUserInfo> facebookUserInfo;
  std::set<SignInOptions> availableSignInOptions = {SignInOptions::Facebook, SignInOptions::GooglePlay};
  SocialPlatformsAutoSignInStatus socialPlatformsAutoSignInStatus = SocialPlatformsAutoSignInStatus::TryOnce;

  // The next fight, handed from a screen to the fight scene. Not saved.
  FightType fightType = FightType::RandomPlayer;
  std::shared_ptr<OwnedMonster> chosenEnemyMonster;
  int whoStarts = 1;
  float luckRollStopValue = 0;
  bool GetOpponentMonster_done = true;

  // Settings. The volumes are the audio manager's own.
  std::string language;
  bool ARCameraEnabled = true;
  bool gpsUsageConsent = false;
  bool locationNotifications = true;
  bool generalNotifications = true;
  bool analyticsEnabled = true;
  bool lastTimeInFullScreen = false;
  float soundFXVolume() const;
  float musicVolume() const;
  void SetSoundFXVolume(float volume);
  void SetMusicVolume(float volume);

  // What the screens remember.
  int previousStoreTab = 0;
  int prevInventoryTab = 0;
  int prevVadaruzuzivaTab = 0;
  int prevCraftingTab = 0;
  bool monstersDefeated_topScores = false;
  bool monstersDefeated_globalScores = false;
  bool experience_topScores = false;
  bool experience_globalScores = false;

  // The map.
  RecordList<GeneratedPlace> allGeneratedPlaces;
  std::map<std::string, DateTime> allDefeatedPOIPlaces;  // By place id, in UTC.
  std::map<std::string, std::shared_ptr<MapTileInfo>> allCachedMapTiles;

  // Challenges. Each getter serialises the challenges manager's present state, and keeps it in the field of that name.
  std::string allChallengesJSON = "[]";
  int allChallengesVersion = -1;
  Ticks prevChallengesUpdateTimestamp = 0;  // Server time of the state held.
  std::optional<Ticks> randomChallengeCountUpdateTimestamp;
  const std::string& allChallengesIdJSON();
  const std::string& allChallengesProgressJSON();
  const std::string& activeChallengesIdJSON();
  const std::string& activeChallengesProgressJSON();
  std::string _allChallengesIdJSON = "[]";
  std::string _allChallengesProgressJSON = "[]";
  std::string _activeChallengesIdJSON = "[]";
  std::string _activeChallengesProgressJSON = "[]";
  // The saved challenges were unreadable and have not been fetched again. No sync may be sent meanwhile: it would
  // replace the backend's good state with an empty one.
  bool challengesAwaitRefetch = false;
  ChallengeSync challengeSync{*this};

  // Rating.
  int launchCount = 0;
  int rateWins = 0;
  int rateOffersCount = 0;
  bool rateDoNotShowDialogThisSession = false;
  int rateNeedShowThankYou = -1;  // -1 nothing, -2 plain thanks, 0 coins, above 0 a monster id.
  bool quitFromPreviousFight = false;

  // Timestamps.
  Ticks timestampWhenWasPlayerPrefsWritten = 0;
  Ticks prevDailyRewardTimestamp = -1;
  Ticks prevUserDataUpdateTimestamp = -1;  // Server time of the user data held.
  Ticks limitAdsUntil = -1;

 private:
  static std::unique_ptr<AllPersistentInfo> LoadFromPlayerPrefs();
  void TakeCurrenciesForSave();
  void OnApplicationPaused();
  void OnApplicationResumed();
  Routine LoadInfo_Routine(bool forceUserDataRedownload, bool skipTosCheck);
  // True for whichever of the answer and the timer comes first.
  bool ClaimOpponentDelivery(bool& delivered);

  int save_currency1_ = 0;
  int save_currency2_ = 0;
  RoutineHandle loadInfoRoutine_;
  bool forceUserDataRedownload_ = false;
  // Each request for an opponent has a flag of its own, so that a late answer cannot pass for the next one's.
  std::shared_ptr<bool> latestOpponentDelivered_ = std::make_shared<bool>(true);
};

}  // namespace fk
