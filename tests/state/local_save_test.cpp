/*
 * Checks how the store is written to the "prefs" preference as encrypted JSON and how it is read
 * back. The store is built on the first call of store(), so a test sets the preference, clock or
 * language before that call and drops the instance to force another read. Members that do not fit
 * are tidied or marked to be fetched again, whereas text that cannot be read at all is copied to a
 * file before a fresh store may replace it. Only data confirmed as up to date is written.
 */
#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/crypto.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/singleton.h"
#include "exploration/map_tile_info.h"
#include "exploration/place.h"
#include "platform/analytics.h"
#include "platform/phone_switches.h"
#include "platform/settings.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/encryption_plugin.h"
#include "tests/support/store_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// A save with a player in it, and further members.
std::string Player(std::string_view more = "") {
  // The comma goes in only when something follows, since JSON allows none at the end. The stamp is
  // odd and above 2 to the power of 53, so passing it through a double would change it. The
  // discovery is there because owned monsters without any are dropped.
  return fmt::format(R"({{"userInfo":{{"deviceId":"d1"}},"prevUserDataUpdateTimestamp":638828136000000001,
    "userOwnedMonsters_list":[{{"monsterId":2,"displayName":"Bo","currentHealthSetTime":"2025-05-14T09:00:00Z"}}],
    "userDiscoveredMonsters_list":[{{"monsterId":2}}]{}{}}})",
                     more.empty() ? "" : ",", more);
}

class LocalSave : public StoreTest {
 protected:
  static std::string SavedText() { return Preferences::GetString("prefs"); }
  // The name comes from the text as stored, still encrypted, so different saves get different
  // files and one save keeps to one.
  fs::path CopyOf(const std::string& text) const {
    return dataFolder() / ("unreadable-save-" + HexEncode(Sha1(text)) + ".txt");
  }
};

// Made with `openssl kdf ... PBKDF2` and `openssl enc -aes-256-cbc -a -A`.
TEST_F(LocalSave, TheCipherMatchesOpenSslsCommandLine) {
  EncryptionPlugin::Init("AbcdefghijklmnopAbcdefghijklmnopAbcdefghijklmnopAbcdefghijklmnop");
  const std::string cipher = "8j6hIUc0Nj4CmgpRHhc2iSqjEWvsubeoZQkp02XMGnwNjPbOWgApdPEGMPCny/Tcg4/LmMq85KfPndtmQRiaMQ==";
  EXPECT_EQ(EncryptionPlugin::Encrypt(R"({"language":"LT","defaultPlayerName":"Žalias Drakonas"})"), cipher);
  // The same text now goes the other way: the store has to decrypt what OpenSSL made, including a
  // letter outside ASCII.
  Preferences::SetString("prefs", cipher);
  EXPECT_EQ(store().defaultPlayerName, "Žalias Drakonas");

  EncryptionPlugin::Init("abc");
  // Padding adds a full block when the input fills none, so empty text gives 16 bytes, or 24
  // characters of base64.
  EXPECT_EQ(EncryptionPlugin::Encrypt(""), "uOE7nWxc/3dfKsXs/236vA==");
}

TEST_F(LocalSave, TheFirstStartFillsInWhatAPlayerNeeds) {
  PhoneSwitches::instance().Set("language", "FR");
  // Has to precede the first store(), which reads the clock as it fills in the defaults. The id
  // below ends in 0709250: 07 minutes, 09 seconds and 250 milliseconds.
  Singleton<Clock>().StepFrom(DateTime::Of(2025, 5, 14, 11, 7, 9).AddSeconds(0.25));
  EXPECT_EQ(store().language, "FR");
  EXPECT_EQ(Translate("QUIT"), "Quitter");
  EXPECT_EQ(store().deviceInstanceId, "250514010709250");
  EXPECT_THAT(store().defaultPlayerName, HasSubstr(" "));
  EXPECT_EQ(store().prevDailyRewardTimestamp, WallClock::UtcNow().ticks);
  // A fresh store has -1 here, unlike the 0 that marks data to be fetched again.
  EXPECT_EQ(store().prevUserDataUpdateTimestamp, -1);
  EXPECT_EQ(store().launchCount, 1);
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::NotAvailable);
  EXPECT_TRUE(Analytics::isInitialized());
}

TEST_F(LocalSave, QuittingSavesEverythingAndTheNextStartReadsItBack) {
  UseStore(Player(
      R"("allAbilities":{"9":{"id":9},"10":{"id":10},"2":{"id":2}},"userOwnedCompanions_list":[{"companionId":4}],
    "allGeneratedPlaces":[{"lat":54.5,"lon":25.25,"monsterId":6}],"facebookUserInfo":{"picture":{"data":{"url":"u"}}},
    "allDefeatedPOIPlaces":{"p":"2025-05-13T08:00:00Z"},"cookieSlotPrices":[{"currency1":0,"currency2":0}])"));
  store().currency1.SetIntValue(120);
  store().SetMusicVolume(0.3f);
  Step();
  // Taken after the last change and before the restart, so it holds what quitting should save.
  Json expected = ParseJson(store().Dump());

  Restart();
  EXPECT_EQ(store().currency1.intValue(), 120);
  EXPECT_EQ(store().musicVolume(), 0.3f);
  EXPECT_EQ(store().allGeneratedPlaces.at(0)->placeObjectId(), 6);
  EXPECT_TRUE(store().userOwnedCompanions.contains(4));
  // The save holds only the list. The map is rebuilt from it and must point to the same monster.
  EXPECT_EQ(store().userOwnedMonsters.at(2), store().userOwnedMonsters_list.at(0));
  // The abilities keep the order of the save; sorting would put 2 first, or 10 if the keys were
  // compared as text.
  EXPECT_THAT(store().allAbilities, testing::ElementsAre(testing::Key(9), testing::Key(10), testing::Key(2)));

  // The three members that may differ after a restart: the data is no longer confirmed, the launch
  // is counted, and the stamp is that of the save. Anything else that differs was lost or altered
  // on the way.
  expected["userDataStatus"] = "MayBeOutdated";
  expected["launchCount"] = 2;
  expected["timestampWhenWasPlayerPrefsWritten"] = WallClock::UtcNow().ticks;
  EXPECT_EQ(store().Dump(), ToJson(expected));
  EXPECT_THAT(store().Dump(), Not(testing::ContainsRegex("null|drinkSlotPrices")));
}

TEST_F(LocalSave, OnlyConfirmedDataIsWrittenAndADumpIsNoSave) {
  ReadSave(Player());
  const std::string before = SavedText();
  // The data was read but not confirmed by a backend, so this call writes nothing and sets no
  // stamp.
  AllPersistentInfo::SaveToPlayerPrefs();
  store().Dump();
  EXPECT_EQ(SavedText(), before);
  EXPECT_EQ(store().timestampWhenWasPlayerPrefsWritten, 0);
}

TEST_F(LocalSave, TheReadTidiesWhatItFinds) {
  // Gives one of the four tiles below its picture. The file is named zoom first (17-1-2), the
  // index key zoom last (1-2-17).
  ASSERT_FALSE(WriteFileAtomically(dataFolder() / "map_17-1-2.png", "\x89PNG\r\n\x1a\n"));
  ReadSave(Player(R"("language":"PL","analyticsEnabled":false,"currentUserMonster":3,
    "allCachedMapTiles":{"1-2-17":{"status":2,"zoom":17,"xpos":1,"ypos":2},"2-2-17":{"status":1,"zoom":17,"xpos":2,"ypos":2},
      "b":{"status":3},"c":{"status":4}},
    "allMonsters_list":[{"id":2,"name":"First"},{"id":2,"name":"Second"},{"id":3}])"));
  EXPECT_EQ(store().language, "EN");
  EXPECT_FALSE(Analytics::isInitialized());
  // Position 3 does not exist in a list of one monster, so the choice falls back to the first.
  EXPECT_EQ(store().currentUserMonster, 0);
  // Only a tile that is on disk stays in the index, and no picture survives the process.
  EXPECT_EQ(store().allCachedMapTiles.size(), 1u);
  EXPECT_EQ(store().allCachedMapTiles.at("1-2-17")->status, MapTileStatus::OnDisk);
  EXPECT_EQ(store().allMonsters_list.size(), 2);
  // Of two records with one id the first stays, in the list as in the map, so three entries become
  // two.
  EXPECT_EQ(store().allMonsters.at(2)->name, "First");
  EXPECT_TRUE(Logged("repeats an id among its monsters"));
}

TEST_F(LocalSave, MonstersWithoutDiscoveriesAreDroppedAndFetchedAgain) {
  ReadSave(R"({"userOwnedMonsters_list":[{"monsterId":2}],"prevUserDataUpdateTimestamp":55})");
  EXPECT_TRUE(store().userOwnedMonsters.empty() && store().userOwnedMonsters_list.empty());
  // The saved 55 would tell the backend that the player's data is known. Clearing it makes the
  // next load bring the dropped monsters back.
  EXPECT_EQ(store().prevUserDataUpdateTimestamp, 0);
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::NotAvailable);
}

TEST_F(LocalSave, BrokenChallengesAreFetchedAgainAndTheRestIsKept) {
  for (const char* member : {"allChallengesJSON", "allChallengesProgressJSON"}) {
    // After formatting the member holds "[{", which breaks off in the middle. Each of the two
    // members is spoiled in turn, because either one alone must cause the refetch.
    ReadSave(Player(fmt::format(R"("{}":"[{{","allChallengesVersion":4,"prevChallengesUpdateTimestamp":9)", member)));
    EXPECT_TRUE(Logged("The saved challenges are unreadable")) << member;
    EXPECT_EQ(store().userInfo->deviceId, "d1");
    EXPECT_EQ(store().allChallengesVersion, -1);
    EXPECT_EQ(store().prevChallengesUpdateTimestamp, 0);
    EXPECT_EQ(store().prevUserDataUpdateTimestamp, 0);
    EXPECT_TRUE(store().challengesAwaitRefetch);
  }
}

TEST_F(LocalSave, AnUnreadableSaveIsKeptInAFileAndTheGameStartsAnew) {
  using EncryptionPlugin::Encrypt;
  const std::string good = Encrypt(Player());
  std::string altered = good;
  // Swaps one base64 character for another, so the text still decodes and the damage shows only
  // later. Choosing by the present character makes sure that it changes.
  altered[40] = altered[40] == 'A' ? 'B' : 'A';
  EncryptionPlugin::Init("another build's password");
  const std::string foreign = Encrypt(Player());
  // The game's own password must be back before the loop, or even a good save would be unreadable
  // and the cases would prove nothing.
  EncryptionPlugin::Init(Singleton<Settings>().savePassword);

  // The cases fail at different depths. 64 characters decode to 48 bytes, three whole blocks, but
  // the JSON breaks off; 61 are not even whole base64; the encrypted ones decrypt well and fail on
  // their shape. In the last, a good volume comes before a bad launch count.
  const std::string texts[] = {"",
                               good.substr(0, 64),
                               good.substr(0, 61),
                               altered,
                               foreign,
                               Encrypt("null"),
                               Encrypt("[]"),
                               Encrypt(R"({"userInfo":null})"),
                               Encrypt(Player(R"("allMonsters_list":[null])")),
                               Encrypt(Player(R"("musicVolume":0.1,"launchCount":"many")"))};
  for (const std::string& text : texts) {
    AllPersistentInfo::NullifyInstance();
    Preferences::SetString("prefs", text);
    EXPECT_EQ(store().userInfo->deviceId, std::nullopt);
    // Nothing of a half-read save may remain: the last case has already offered 0.1 when it fails.
    EXPECT_EQ(store().musicVolume(), 1);
    EXPECT_TRUE(Logged("Bad player prefs data. Using default.")) << text;
    EXPECT_TRUE(Logged(CopyOf(text).string()));
    EXPECT_EQ(ReadFile(CopyOf(text)), text);
    // It holds the player's device id.
    EXPECT_EQ(fs::status(CopyOf(text)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  // The log may tell where the copy is but must not quote the save, which names the device.
  EXPECT_FALSE(Logged("d1\""));
}

TEST_F(LocalSave, AnUnreadableSaveIsNotReplacedWhileItCannotBeCopied) {
  int failures = 0;
  const LogListener count([&failures](LogLevel, std::string_view line) {
    if (line.find("could not be copied") != line.npos) ++failures;
  });
  Preferences::SetString("prefs", "damaged");
  // A directory with something in it stands where the copy should go, so the file can be neither
  // written nor moved there.
  fs::create_directories(CopyOf("damaged") / "in the way");
  store();
  // Unconfirmed data is never written, so without this the save would survive for another reason
  // and the test would show nothing.
  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  for (int save = 0; save < 3; ++save) AllPersistentInfo::SaveToPlayerPrefs();
  EXPECT_EQ(SavedText(), "damaged");
  EXPECT_TRUE(Logged("Bad player prefs data"));
  EXPECT_TRUE(Logged("could not be copied"));
  // Once, although each save tries again.
  EXPECT_EQ(failures, 1);

  fs::remove_all(CopyOf("damaged"));
  // With the way clear, one save does both steps: it copies the old text first and only then
  // replaces it.
  AllPersistentInfo::SaveToPlayerPrefs();
  EXPECT_EQ(ReadFile(CopyOf("damaged")), "damaged");
  EXPECT_NE(SavedText(), "damaged");
}

TEST_F(LocalSave, AFaultOfTheProgramDoesNotPassForAnUnreadableSave) {
  Preferences::SetString("prefs", EncryptionPlugin::Encrypt(Player()));
  RestartEngine();
  EXPECT_THROW(store(), std::logic_error);

  Restart();
  // Setting up the store sets the language, which calls this listener, which asks for the store
  // that is still being built. That must throw, not recurse or be mistaken for a damaged save.
  TranslationManager::instance().languageChangedEvent.Add([] { store(); });
  EXPECT_THAT([] { store(); }, testing::ThrowsMessage<std::logic_error>(HasSubstr("while initializing!")));
  EXPECT_THROW(store(), std::logic_error);
}

TEST_F(LocalSave, TheDefaultParametersCarrySettingsOverASignOut) {
  UseStore(Player());
  const Ref<AllPersistentInfo> old = store();
  // Has to come before the store is dropped, because the next store() picks these values up as it
  // is built. The account is not among them, so the new store has no device id.
  AllPersistentInfo::SetDefaultParams(true, 0.125f, 0, "DE", false);
  Preferences::DeleteAll();
  AllPersistentInfo::NullifyInstance();
  EXPECT_FALSE(old);

  EXPECT_EQ(store().userInfo->deviceId, std::nullopt);
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::NotAvailable);
  EXPECT_TRUE(store().gpsUsageConsent);
  // Volumes are kept to hundredths, so 0.125 becomes 0.13.
  EXPECT_EQ(store().soundFXVolume(), 0.13f);
  EXPECT_EQ(store().musicVolume(), 0);
  EXPECT_EQ(store().language, "DE");
  EXPECT_FALSE(store().analyticsEnabled);
}

TEST_F(LocalSave, TheReportedVersionJoinsTheProtocolAndTheBuild) {
  Singleton<Settings>().applicationVersion = "3.1.15";
  // Only the third number comes from the application's version, and it is 0 when there is none:
  // 3.1.15 gives 15 and 2.4 gives 0. The 1.23 in front is the protocol's.
  EXPECT_EQ(AllPersistentInfo::FormattedVersion(), "1.23.15");
  Singleton<Settings>().applicationVersion = "2.4";
  EXPECT_EQ(AllPersistentInfo::FormattedVersion(), "1.23.0");
  // The about dialog and the settings' own help say the same.
  Singleton<Settings>().applicationVersion = Settings().applicationVersion;
  EXPECT_EQ(AllPersistentInfo::FormattedVersion(), Settings().applicationVersion);
}

}  // namespace
}  // namespace fk
