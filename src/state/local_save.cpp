// Writing the store to the preferences, and reading it back.
#include <fmt/format.h>

#include "challenges/challenges_manager.h"
#include "core/devices/geofencing.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/crypto.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "exploration/geofence_manager.h"
#include "exploration/map_tile_cache.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "protocol/number_text.h"
#include "records/companion.h"
#include "records/name_generator.h"
#include "records/owned_monster.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "state/encryption_plugin.h"
#include "state/record_index.h"
#include "state/store_state.h"
#include "store/store_offer.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr char kSaveKey[] = "prefs";
// Serves as GetString's default, so getting it back means that nothing is stored under the key.
constexpr char kNoSave[] = "---none---";

// The kind of a lost save begins its copy's file name and picks the log line.
constexpr std::string_view kUnreadable = "unreadable";
constexpr std::string_view kReplaced = "replaced";

// A save that is about to be lost may hold the only copy of the player's device id, so it goes into a file: a sign-out
// deletes all preferences. The name comes from the content, so that no launch adds a duplicate or replaces an earlier
// copy. A copy that cannot be written is tried again at every save, and reported once.
void KeepSaveCopy(StoreState& state) {
  if (!state.unkeptSave) return;
  StoreState::UnkeptSave& save = *state.unkeptSave;
  const std::filesystem::path path =
      Application::dataFolder() / fmt::format("{}-save-{}.txt", save.kind, HexEncode(Sha1(save.text)));
  std::string existing;
  // ReadOwnFile returns an error code, so the negation means that the file was read.
  const bool isThere = !files::ReadOwnFile(path, existing);
  // An identical copy counts as success without a write. A file of that name with other content,
  // such as a damaged copy, is written anew. On failure the save stays pending, which also keeps
  // SaveToPlayerPrefs from overwriting it.
  if (const std::error_code error =
          isThere && existing == save.text ? std::error_code() : WriteFileAtomically(path, save.text)) {
    if (!std::exchange(save.failureLogged, true)) {
      LogError("The {} save could not be copied to {}, so it is not replaced: {}", save.kind, path.string(),
               error.message());
    }
    return;
  }
  // One kept by an older version may be readable by all.
  if (isThere) files::MakeOwnerOnly(path);
  if (save.kind == kReplaced) {
    LogWarning("The backend gave another account than the saved one, whose save is kept in {}", path.string());
  } else {
    LogWarning("The unreadable save is kept in {}", path.string());
  }
  // Must stay last: `save` refers into the object that this destroys.
  state.unkeptSave.reset();
}

// Each parse fills a fresh store, so if the JSON turns out bad halfway, the partly filled one is
// destroyed with the exception and the defaults start clean.
std::unique_ptr<AllPersistentInfo> ParseStore(std::string_view text) {
  auto store = std::make_unique<AllPersistentInfo>();
  FromJson(text, *store);
  return store;
}

// Only faults of the stored text make a save unreadable: any other exception is a fault of the program, and passes.
std::unique_ptr<AllPersistentInfo> ReadSaveOrDefaults(StoreState& state) {
  std::string saved = Preferences::GetString(kSaveKey, kNoSave);
  // On a first launch the store comes from the default settings, so SetDefaultParams has to run
  // before the load.
  if (saved == kNoSave) return ParseStore(state.defaultParams);

  std::string reason;
  try {
    return ParseStore(EncryptionPlugin::Decrypt(saved));
  } catch (const CryptoError& error) {
    reason = error.what();
  } catch (const JsonError& error) {
    reason = error.what();
  }
  LogError("Bad player prefs data. Using default.{}", reason);
  state.unkeptSave = {.text = std::move(saved), .kind = kUnreadable};
  // Tried at once; if it fails, the text stays in the state for the next save to try again.
  KeepSaveCopy(state);
  return ParseStore(state.defaultParams);
}

// Fills the lookup maps from the lists. AdoptOrDropMonsters judges by the maps, so it can run only
// after this.
void RebuildMaps(AllPersistentInfo& store) {
  const auto rebuild = [](std::string_view what, auto& list, auto& map) {
    if (Reindex(list, map) > 0) LogWarning("The save repeats an id among its {}; the first entry is kept", what);
  };
  rebuild("monsters", store.allMonsters_list, store.allMonsters);
  rebuild("companions", store.allCompanions_list, store.allCompanions);
  rebuild("ingredients", store.allItemIngredients_list, store.allItemIngredients);
  rebuild("cookies", store.allItemCookies_list, store.allItemCookies);
  rebuild("drinks", store.allItemDrinks_list, store.allItemDrinks);
  rebuild("recipes", store.allRecipes_list, store.allRecipes);
  rebuild("offer lists", store.allStoreOffers_list, store.allStoreOffers);
  rebuild("owned monsters", store.userOwnedMonsters_list, store.userOwnedMonsters);
  rebuild("discovered monsters", store.userDiscoveredMonsters_list, store.userDiscoveredMonsters);
  rebuild("owned companions", store.userOwnedCompanions_list, store.userOwnedCompanions);
  rebuild("owned ingredients", store.userOwnedItemIngredients_list, store.userOwnedItemIngredients);
  rebuild("owned cookies", store.userOwnedItemCookies_list, store.userOwnedItemCookies);
  rebuild("owned drinks", store.userOwnedItemDrinks_list, store.userOwnedItemDrinks);
  // Comes last, when repeated entries among the owned monsters have been dealt with.
  store.KeepCurrentMonsterInRange();
}

void ApplyLanguage(AllPersistentInfo& store) {
  const auto& supported = TranslationLoader::supportedLanguages;
  // A language from the save or the defaults wins; the device's is used only when there is none.
  if (store.language.empty()) {
    // In the order of SystemLanguage.
    constexpr std::string_view kSystemCodes[] = {"EN", "ES", "DE", "RU", "IT", "FR", "LT", "EN"};
    store.language = kSystemCodes[static_cast<int>(Device::systemLanguage())];
  }
  // Codes are compared exactly, and one that is not supported gives way to the first in the list,
  // which therefore must not be empty.
  if (std::ranges::none_of(supported, [&](const auto& language) { return language.code == store.language; })) {
    store.language = supported[0].code;
  }
  TranslationLoader::SetTranslation(store.language, true);
}

// Needs the translation to be set, since the texts are handed over already translated. A missing
// icon is passed as an empty image.
void PreparePlaceNotifications() {
  using Geofencing = qrvPlugin::Geofencing::CrossPlatform;
  const std::string iconName = GeofenceManager::geofenceNameUnidentified;
  const std::shared_ptr<Sprite> icon = VisualItemsLoader::LoadMonsterIconForNotification(iconName);

  Geofencing::StartGeofenceBackgroundService(AllPersistentInfo::supportsAR);
  Geofencing::SetSharedGeofenceInformation("fk_notify_icon_small", "Fendrake", icon ? EncodePng(icon->CopyImage()) : "",
                                           iconName + ".png", Translate("GEOFENCE_TOAST_NO"),
                                           Translate("GEOFENCE_TOAST_ONE"), Translate("GEOFENCE_TOAST_TWO"),
                                           Translate("GEOFENCE_TOAST_MORE"));
  Geofencing::DisableGeofenceBackgroundService();
}

// Player data counts only with an owned and a discovered monster.
void AdoptOrDropMonsters(AllPersistentInfo& store) {
  // Three owned monsters and no discovered one count as no player data: both lists are emptied.
  // Data that passes is still only MayBeOutdated, so nothing is saved until a load has confirmed
  // it.
  if (!store.userOwnedMonsters.empty() && !store.userDiscoveredMonsters.empty()) {
    return AllPersistentInfo::SetUserDataStatus(AllPersistentInfo::UserDataStatus::MayBeOutdated);
  }
  ReplaceRecords(store.userOwnedMonsters_list, store.userOwnedMonsters, {});
  ReplaceRecords(store.userDiscoveredMonsters_list, store.userDiscoveredMonsters, {});
  store.MarkUserDataStale();
}

// Rebuilds the catalogue first and the active challenges after it, as ReplaceChallenges does. If
// any of the five texts is unreadable, all are given up together.
void RestoreChallenges(AllPersistentInfo& store) {
  const auto reconstruct = [&] {
    ChallengesManager& challenges = ChallengesManager::instance();
    challenges.ReconstructAll(store.allChallengesJSON, store._allChallengesIdJSON, store._allChallengesProgressJSON);
    challenges.ReconstructActive(store._activeChallengesIdJSON, store._activeChallengesProgressJSON);
  };
  // An empty text is not valid JSON, whereas an empty array is, so a store without challenges
  // avoids the error path.
  if (store.allChallengesJSON.empty()) store.allChallengesJSON = "[]";
  try {
    reconstruct();
  } catch (const JsonError& error) {
    LogError("The saved challenges are unreadable and will be fetched again: {}", error.what());
    store.allChallengesJSON = store._allChallengesIdJSON = store._allChallengesProgressJSON = "[]";
    store._activeChallengesIdJSON = store._activeChallengesProgressJSON = "[]";
    // With version -1 and a zero time of the last update, the next general-data request asks for
    // the catalogue and the user data afresh.
    store.allChallengesVersion = -1;
    store.prevChallengesUpdateTimestamp = store.prevUserDataUpdateTimestamp = 0;
    store.challengesAwaitRefetch = true;
    // The lambda holds the store by reference, so this second run reads the empty arrays. It also
    // replaces whatever the failed run had built. It is outside the try block, so an error here
    // would leave the function.
    reconstruct();
  }
}

// The local time to the millisecond, on the 12-hour clock.
std::string NewDeviceInstanceId() {
  const DateTime now = WallClock::LocalNow();
  // The hour goes from 0-23 to 1-12: 0 gives 11 % 12 + 1 = 12, and 15 gives 26 % 12 + 1 = 3.
  // Padding keeps the id at 15 digits.
  return fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:03}", now.year() % 100, now.month(), now.day(),
                     (now.hour() + 11) % 12 + 1, now.minute(), now.second(),
                     now.ticks % kTicksPerSecond / kTicksPerMillisecond);
}

// At most two decimals and no trailing zeros. The volume counts as the seven digits that a float holds.
std::string VolumeText(float volume) {
  // Going through the float's short text turns 0.7f into 0.7 and not 0.699999988. Text that does
  // not parse, infinity and NaN become 1, since JSON has no form for the last two.
  const double shown = ParseNumber<double>(protocol::FloatText(volume)).value_or(1);
  std::string text = protocol::PriceText(std::isfinite(shown) ? shown : 1);
  // Relies on a decimal point in the text: "0.70" becomes "0.7", and "1.00" becomes "1." and then
  // "1". Without the point, "10" would shrink to "1".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

}  // namespace

void AllPersistentInfo::SaveToPlayerPrefs() {
  StoreState& state = Singleton<StoreState>();
  KeepSaveCopy(state);
  // True when the copy has just failed and the preferences still hold that same text. Writing now
  // would destroy it, so the new save has to wait.
  const bool holdsOnlyCopy = state.unkeptSave && state.unkeptSave->text == Preferences::GetString(kSaveKey, kNoSave);
  if (state.instance && state.userDataStatus == UserDataStatus::UpToDate && !holdsOnlyCopy) {
    AllPersistentInfo& store = *state.instance;
    // Must come before ToJson, which writes the store as it stands at that moment.
    store.TakeCurrenciesForSave();
    store.timestampWhenWasPlayerPrefsWritten = WallClock::UtcNow().ticks;
    Preferences::SetString(kSaveKey, EncryptionPlugin::Encrypt(ToJson(store)));
  }
  // Flushes even when no save was written, so that other changed preferences reach the disk.
  Preferences::Flush();
}

// A new player's save, with no monster yet, holds nothing to lose.
void AllPersistentInfo::KeepSaveOfReplacedAccount(const std::optional<std::string>& newDeviceId) const {
  // Has to run while userInfo still holds the old device id. An answer without an id counts as
  // another account.
  if (!userInfo->HasDeviceId() || newDeviceId == userInfo->deviceId || userOwnedMonsters_list.empty()) return;
  std::string saved = Preferences::GetString(kSaveKey, kNoSave);
  if (saved == kNoSave) return;
  StoreState& state = Singleton<StoreState>();
  // The saved text is already waiting for its copy.
  if (state.unkeptSave) return;
  state.unkeptSave = {.text = std::move(saved), .kind = kReplaced};
  KeepSaveCopy(state);
}

// Copies the currencies' current values into the fields meant for the save; they are only as fresh
// as the last call.
void AllPersistentInfo::TakeCurrenciesForSave() {
  save_currency1_ = currency1.intValue();
  save_currency2_ = currency2.intValue();
}

// The order matters: the maps come before the check of the monsters, and the language before the
// notification texts. The result is not up to date yet; LoadInfo sees to that.
std::unique_ptr<AllPersistentInfo> AllPersistentInfo::LoadFromPlayerPrefs() {
  std::unique_ptr<AllPersistentInfo> store = ReadSaveOrDefaults(Singleton<StoreState>());
  MapTileCache::Adopt(*store);
  RebuildMaps(*store);
  // Analytics starts only with the setting on, and the setting is known only once the save has
  // been read.
  if (store->analyticsEnabled) {
    const Settings& settings = Singleton<Settings>();
    Analytics::Initialize(settings.analyticsGameKey, settings.analyticsSecretKey);
  }
  ApplyLanguage(*store);
  PreparePlaceNotifications();
  // A new player's first reward comes on the next day.
  if (store->prevDailyRewardTimestamp < 0) store->prevDailyRewardTimestamp = WallClock::UtcNow().ticks;
  AdoptOrDropMonsters(*store);
  store->HandleLaunchCountAndRateDialogLogic();
  RestoreChallenges(*store);
  // Made only when missing, so an id that was saved once stays the same at later launches.
  if (store->deviceInstanceId.empty()) store->deviceInstanceId = NewDeviceInstanceId();
  if (store->defaultPlayerName.empty()) store->defaultPlayerName = NameGenerator::GetFullName();
  return store;
}

void AllPersistentInfo::SetDefaultParams(bool gpsUsageConsent, float soundFXVolume, float musicVolume,
                                         const std::string& language, bool analyticsEnabled) {
  // Builds the JSON that ParseStore reads when there is no usable save. Doubled braces print as
  // single ones, booleans print as true or false, and ToJson adds the quotes and escapes for the
  // language.
  Singleton<StoreState>().defaultParams = fmt::format(
      R"({{"gpsUsageConsent":{},"soundFXVolume":{},"musicVolume":{},"language":{},"analyticsEnabled":{}}})",
      gpsUsageConsent, VolumeText(soundFXVolume), VolumeText(musicVolume), ToJson(language), analyticsEnabled);
}

}  // namespace fk
