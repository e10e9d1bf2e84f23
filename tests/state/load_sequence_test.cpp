// The load sequence, and pause and resume, in the whole game against the real backend.
#include "app/driver/account_plan.h"
#include "backend/backend_api.h"
#include "core/global_game_state_manager.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/crypto.h"
#include "engine/files.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "platform/analytics.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "server/database.h"
#include "server/storage.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

using Status = AllPersistentInfo::UserDataStatus;

// The helpers wait for a load by its state and not for a fixed number of steps, because its length
// depends on the backend's answers.
class LoadSequence : public GameTest {
 protected:
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static bool IsOn(const ScreenState& state) {
    return GlobalGameStateManager::instance().stateMachine.IsCurrentState(state);
  }
  // Counts the lines that contain the text, so a prefix such as "Resource:Reward:Daily:" covers
  // whatever follows it.
  static auto TimesRecorded(std::string_view event) {
    return std::ranges::count_if(Analytics::ReadEvents(),
                                 [&](const auto& line) { return line.find(event) != line.npos; });
  }

  std::filesystem::path BackendFile() const { return dataFolder() / server::Storage::kFileName; }

  // Both conditions are needed: a request can still be under way when the store no longer counts
  // as loading. A time-out fails the test but returns only from this helper, so the test's later
  // lines still run.
  void FinishLoad() {
    ASSERT_TRUE(StepUntil([] { return !store().isLoadingInfo() && BackendAPI::instance().isIdle(); }));
  }
  // True when the return starts a load, which is then finished.
  bool BeAway(Ticks span) {
    Engine::SetPaused(true);
    // The clock moves while the game is paused, so that the return finds the whole span gone at
    // once.
    Singleton<Clock>().Move(span);
    Engine::SetPaused(false);
    // Read before the first step: the return itself sets the flag, and once frames run the load
    // could be over and go unnoticed.
    const bool refreshes = store().isLoadingInfo();
    Step();
    FinishLoad();
    return refreshes;
  }
};

TEST_F(LoadSequence, ANewPlayerGetsTheCataloguesAndTheTermsWithoutAReload) {
  // The phone runs an hour behind the backend, which the load has to measure as a difference of
  // about 3600 s.
  Singleton<Clock>().Skew(-kTicksPerHour);
  Scenes::Load("MenuScene");
  Step();
  // This reference turns false once its object is destroyed, so finding it still true after the
  // load shows that the scene was not rebuilt.
  const auto firstScene = MenuScreenToSceneObjectLinker::instance();
  FinishLoad();

  EXPECT_TRUE(firstScene);
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::UpToDate);
  EXPECT_EQ(store().allMonsters.size(), 42);
  EXPECT_EQ(store().allCompanions.size(), 20);
  EXPECT_EQ(store().userInfo->deviceId, std::nullopt);
  EXPECT_NEAR(ToSeconds(TimeDelta::timeDelta()), 3600, 1);
  EXPECT_EQ(TimesRecorded("TOS:Init"), 1);
}

TEST_F(LoadSequence, CurrentDataIsConfirmedWhereThePlayerIs) {
  LaunchAsPlayer();
  // A download puts another account object into the store. Finding the same one afterwards shows
  // that the load only confirmed what was there.
  const auto account = store().userInfo;
  store().LoadInfo(false, false);
  FinishLoad();
  EXPECT_EQ(store().userInfo, account);
  EXPECT_TRUE(IsOn(MenuStates::i().main));

  Relaunch();
  EXPECT_EQ(store().userOwnedCompanions.size(), 18);
  EXPECT_EQ(store().userOwnedMonsters.size(), 1);
}

TEST_F(LoadSequence, ARestartedLoadInheritsTheForcedDownloadButAFinishedOneLeavesNone) {
  LaunchAsPlayer();
  auto account = store().userInfo;
  store().LoadInfo(true, false);
  // Waits until a request is on its way, so that the next LoadInfo really interrupts a running
  // load. That second call does not ask for a download; the account is replaced because it takes
  // over the demand of the first.
  ASSERT_TRUE(StepUntil([] { return !BackendAPI::instance().isIdle(); }));
  store().LoadInfo(false, false);
  FinishLoad();
  EXPECT_NE(store().userInfo, account);
  EXPECT_TRUE(IsOn(MenuStates::i().title));

  account = store().userInfo;
  // Had the forced download outlasted its load, this plain one would replace the account again.
  store().LoadInfo(false, false);
  FinishLoad();
  EXPECT_EQ(store().userInfo, account);
}

TEST_F(LoadSequence, ANewCatalogueRebuildsTheSceneBehindTheOverlay) {
  LaunchAsPlayer();
  const auto oldScene = MenuScreenToSceneObjectLinker::instance();
  const auto account = store().userInfo;
  // Without recipes the catalogues are incomplete, so even an unforced load has to fetch them.
  store().allRecipes.clear();
  store().LoadInfo(false, false);
  // The state in between is visible only while the load runs, so the test stops as soon as the
  // overlay is up. The data counts as not available at that point, and finishing the load then
  // swaps the scene, takes the account anew and returns to the title.
  ASSERT_TRUE(StepUntil([] { return LoadingScreenManager::instance().visible(); }));
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::NotAvailable);
  FinishLoad();

  EXPECT_FALSE(oldScene);
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(store().allRecipes.empty());
  EXPECT_NE(store().userInfo, account);
  EXPECT_TRUE(IsOn(MenuStates::i().title));
}

TEST_F(LoadSequence, ADroppedStoresLoadDoesNotReachTheNextStore) {
  LaunchAsPlayer();
  store().LoadInfo(false, false);
  // The old store must go while its request is still unanswered; with an idle backend there would
  // be no late answer to test.
  ASSERT_TRUE(StepUntil([] { return !BackendAPI::instance().isIdle(); }));
  Preferences::DeleteAll();
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ReloadingData;
  AllPersistentInfo::NullifyInstance();
  store();
  // Time for the late answer to arrive. If it reached the new store, the status would no longer be
  // NotAvailable.
  StepSeconds(1);
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::NotAvailable);
}

TEST_F(LoadSequence, TermsAcceptedBeforeThereWasAnAccountAreReportedByTheNextLoad) {
  LaunchAsPlayer();
  // Makes the account look as if it had never accepted the terms, while the acceptance waits
  // outside the store.
  store().userInfo->tosTimestamp.reset();
  AllPersistentInfo::SetTempTosTimestamp(12345);
  // With true as the second argument the waiting stamp stays where it is. The load with false
  // below hands it over, clears it and finds it in the account.
  store().LoadInfo(false, true);
  FinishLoad();
  EXPECT_EQ(AllPersistentInfo::tempTosTimestamp(), 12345);
  store().LoadInfo(false, false);
  FinishLoad();
  EXPECT_EQ(AllPersistentInfo::tempTosTimestamp(), std::nullopt);
  EXPECT_EQ(store().userInfo->tosTimestamp, 12345);
}

TEST_F(LoadSequence, AReturnRefreshesOnlyAfterLongEnough) {
  LaunchAsPlayer();
  // The limit lies between 19 and 21 minutes and applies to one absence, not to their sum. A
  // return that refreshes also counts as a launch.
  EXPECT_FALSE(BeAway(19 * kTicksPerMinute));
  const int launches = store().launchCount;
  EXPECT_TRUE(BeAway(21 * kTicksPerMinute));
  EXPECT_EQ(store().launchCount, launches + 1);
}

TEST_F(LoadSequence, ANewGameDayBringsItsRewardOnce) {
  LaunchAsPlayer();
  const auto rewardsBefore = TimesRecorded("Resource:Reward:Daily:");
  // The game day turns at two in the night, local time. From 15:00 that is 11 hours ahead, so the
  // first absence lasts 10 hours 55 minutes and ends at 01:55.
  const DateTime turnOfDay = WallClock::LocalNow().date().AddDays(1).AddHours(2);
  BeAway(turnOfDay - WallClock::LocalNow() - 5 * kTicksPerMinute);
  EXPECT_EQ(TimesRecorded("Resource:Reward:Daily:"), rewardsBefore);

  // Ten minutes are too short for a refresh by length of absence, so this load comes from the
  // day's turn: 01:55 becomes 02:05. The same span again starts none, and the relaunch brings no
  // second reward.
  EXPECT_TRUE(BeAway(10 * kTicksPerMinute));
  EXPECT_FALSE(BeAway(10 * kTicksPerMinute));
  Relaunch();
  EXPECT_EQ(TimesRecorded("Resource:Reward:Daily:"), rewardsBefore + 1);
}

// Only the phone's clock is set back: the backend's stays right.
TEST_F(LoadSequence, AClockSetBehindTheBackendsEndsTheGameAndLeavesTheSaveAlone) {
  LaunchAsPlayer();
  const auto setBack = [this](Ticks span) {
    Engine::SetPaused(true);
    Singleton<Clock>().Skew(-span);
    Engine::SetPaused(false);
    Step();
    FinishLoad();
  };
  // Nine minutes are tolerated. The later 11 come on top of them, since skews add up.
  setBack(9 * kTicksPerMinute);
  StepSeconds(1);
  Play(R"(expect not "Check your clock")");
  setBack(11 * kTicksPerMinute);
  // Taken before the dialog appears, so that the comparison at the end covers the dialog, the
  // quitting and the restart.
  const std::string saved = Preferences::GetString("prefs");
  StepSeconds(1);
  Play(R"(expect "Check your clock")");
  TapKey(Key::Escape);
  EXPECT_TRUE(Application::isQuitting());
  RestartEngine();
  EXPECT_EQ(Preferences::GetString("prefs"), saved);
}

// The save was written while the phone's clock stood ten years ahead; when the game returns, it is right again.
TEST_F(LoadSequence, AClockSetRightAfterItStoodAheadGoesOnAndCountsTheSavesStampAsNow) {
  LaunchAsPlayer();
  constexpr Ticks kTenYears = 3650 * kTicksPerDay;
  Singleton<Clock>().Skew(kTenYears);
  // The pause has to come before the clock is put right, or the stamp would not lie in the future.
  Engine::SetPaused(true);
  Singleton<Clock>().Skew(-kTenYears);
  Engine::SetPaused(false);
  Step();
  FinishLoad();
  StepSeconds(1);
  Play(R"(expect not "Check your clock")");
  // A stamp left ten years ahead would make the time since the save negative until the clock
  // caught up with it.
  EXPECT_LE(store().timestampWhenWasPlayerPrefsWritten, WallClock::UtcNow().ticks);
}

// The backend's database is lost, so the next start is given a new account. The old save goes into a file before
// anything replaces it, and can be put back as it is once the backend knows its account again.
TEST_F(LoadSequence, ASaveWhoseAccountIsGoneIsKeptBeforeAnotherAccountReplacesIt) {
  LaunchAsPlayer();
  AdvanceAccount(AdvancedPlayer(), [this] { Step(); });
  AllPersistentInfo::SaveToPlayerPrefs();
  const std::string saved = Preferences::GetString("prefs");
  const std::optional<std::string> account = store().userInfo->deviceId;
  // SQLite keeps recent changes in the -wal file and its index in -shm, so the database is only
  // gone when all three are.
  for (const char* file : {"backend.sqlite", "backend.sqlite-wal", "backend.sqlite-shm"}) {
    std::filesystem::remove(dataFolder() / file);
  }
  Relaunch();

  // The name is derived from the save's text, so the test can work it out beforehand, and the same
  // save leads to the same file.
  const std::filesystem::path copy = dataFolder() / fmt::format("replaced-save-{}.txt", HexEncode(Sha1(saved)));
  EXPECT_TRUE(Logged(copy.string()));
  EXPECT_EQ(ReadFile(copy), saved);
  EXPECT_EQ(std::filesystem::status(copy).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_NE(store().userInfo->deviceId, account);
  EXPECT_LT(store().currency1.intValue(), 20000);
  AllPersistentInfo::SaveToPlayerPrefs();
  EXPECT_NE(Preferences::GetString("prefs"), saved);

  // The new player's own save holds no monster yet, and the next start keeps to its account.
  Relaunch();
  const auto copies = std::ranges::count_if(std::filesystem::directory_iterator(dataFolder()), [](const auto& entry) {
    return entry.path().filename().string().starts_with("replaced-save-");
  });
  // Still the one copy: the second start replaced no account and so had nothing to keep.
  EXPECT_EQ(copies, 1);
}

// The backend's file is put back from an older copy, so its account is behind what the game has seen: the game takes
// the account as the backend holds it, and keeps the backend's stamp.
TEST_F(LoadSequence, AGameAheadOfItsBackendTakesTheBackendsAccount) {
  LaunchAsPlayer();
  const std::string deviceId = *store().userInfo->deviceId;
  // Opens the database file afresh on each call and reads the account as the backend stored it,
  // past the game.
  const auto state = [&] {
    return server::Database(BackendFile()).Run("SELECT state FROM accounts WHERE device_id = ?", {deviceId});
  };
  const std::string older = state().value().columns[0];
  // Spending and buying move the backend's account on from the copy just taken: 25 becomes 5 and
  // two slots become three.
  store().AddCurrencies(0, -20);
  store().AddSlots(1);
  FinishLoad();
  ASSERT_EQ(std::pair(store().currency2.intValue(), store().userInfo->monsterSlots()), std::pair(5, 3));

  // The game and its backend stop before the row is changed, so nothing running holds the newer
  // state. PrepareGame then has to come before the launch.
  RestartEngine();
  server::Database(BackendFile()).Run("UPDATE accounts SET state = ? WHERE device_id = ?", {older, deviceId});
  PrepareGame({.seed = 1});
  Launch();
  EXPECT_EQ(std::pair(store().currency2.intValue(), store().userInfo->monsterSlots()), std::pair(25, 2));
  EXPECT_TRUE(Logged("is behind a game"));
  // The stamp goes back to the one in the older record. Keeping the higher one would leave the
  // game ahead of the account it has just taken.
  EXPECT_EQ(store().prevUserDataUpdateTimestamp, Json::parse(older)["stamp"].get<Ticks>());
  Play("expect backend");
}

// One byte of the account's record is changed. Waiting does not mend that, so the game does not say that it might.
TEST_F(LoadSequence, ADamagedAccountEndsTheGameWithoutPromisingThatWaitingHelps) {
  LaunchAsPlayer();
  const std::string deviceId = *store().userInfo->deviceId;
  RestartEngine();
  // Puts an x before the value, so "currency1":25 would become "currency1":x25, which no longer
  // parses as JSON.
  server::Database(BackendFile())
      .Run("UPDATE accounts SET state = replace(state, '\"currency1\":', '\"currency1\":x') WHERE device_id = ?",
           {deviceId});
  // Read back so that the end of the test can show that the backend left the damaged record as it
  // was and did not write a new account over it.
  const auto spoiled =
      server::Database(BackendFile()).Run("SELECT state FROM accounts WHERE device_id = ?", {deviceId}).value();
  PrepareGame({.seed = 1});
  Scenes::Load("MenuScene");
  Play(R"(wait "waiting will not mend it"
          expect not "try again in a few minutes"
          tap "Quit"
          expect quit)");
  // The log names the account by the first eight characters of its id, not by the whole.
  EXPECT_TRUE(Logged(fmt::format("holds a damaged account: {}...", deviceId.substr(0, 8))));
  EXPECT_EQ(server::Database(BackendFile())
                .Run("SELECT state FROM accounts WHERE device_id = ?", {deviceId})
                .value()
                .columns[0],
            spoiled.columns[0]);
}

TEST_F(LoadSequence, ANoticeOffersOnlyWebLinks) {
  Launch();
  store().HandleCustomMessageFromBackend("Back at noon", "file:///etc/passwd");
  Play("wait \"Back at noon\"\nexpect not \"Read more\"");
  // The scheme is compared without regard to case, so HTTPS in capitals still gets its button.
  store().HandleCustomMessageFromBackend("Back at one", "HTTPS://example.org/news");
  Play("wait \"Read more\"");
}

TEST_F(LoadSequence, AFailureIsFatalUnlessThePhoneIsOffline) {
  LaunchAsPlayer();
  Play("network off");
  // The failure is judged by what the connectivity manager believes, and that follows the switch
  // with a delay. Without this wait the phone would still pass for online.
  ASSERT_TRUE(StepUntil(
      [] { return InternetConnectivityManager::instance().currentState() == ConnectionState::NotConnected; }));
  AllPersistentInfo::SetUserDataStatus(Status::MayBeOutdated);
  AllPersistentInfo::HandleTotalFail();
  // Nothing here calls LoadInfo: the return of the network starts the load that brings the data up
  // to date. The same failure once online opens the dialog.
  Play("wait 1\nexpect not \"Server trouble\"\nnetwork on");
  FinishLoad();
  EXPECT_EQ(AllPersistentInfo::userDataStatus(), Status::UpToDate);

  AllPersistentInfo::HandleTotalFail();
  Play(R"(wait "Server trouble")");
}

}  // namespace
}  // namespace fk
