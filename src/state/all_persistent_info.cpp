/*
 * Creates, hands out and destroys the current store, and holds its small accessors. The store, its
 * data status, the mark of a begun read and the terms timestamp live together in a StoreState
 * singleton, so the status can be asked for and set without a store. instance() fills that state
 * from the local save at first use, and NullifyInstance empties it so that the next use starts
 * over. Volumes and challenge texts come from AudioManager and ChallengesManager at each call.
 */
#include "state/all_persistent_info.h"

#include <stdexcept>

#include <fmt/format.h>

#include "backend/internet_connection_handler.h"
#include "challenges/challenge_base.h"
#include "challenges/challenges_manager.h"
#include "core/internet_connectivity_manager.h"
#include "core/manager_component.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "exploration/pedometer_manager.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "social/social_platform_manager.h"
#include "state/store_state.h"
#include "ui/audio_manager.h"

namespace fk {

AllPersistentInfo::AllPersistentInfo() : userInfo(std::make_shared<UserInfo>()) {
  // Once, however many stores are made. It may be called at once, while the save is being read.
  const InternetConnectivityManager::Handler onChange = &InternetConnectionHandler::OnInternetConnectionStatusChanged;
  InternetConnectivityManager::instance().RemoveOnChange(onChange);
  InternetConnectivityManager::instance().AddOnChange(onChange);
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, &AllPersistentInfo::OnApplicationFocusOrUnpause);
  Analytics::SetBuild(FormattedVersion());
  Analytics::SetCustomDimension1("");
  // With GooglePlayManager this drops the score reads that were still waiting under an earlier
  // store.
  SocialPlatformManager::Init();
}

// Every subscription is bound weakly, and ends by itself.
AllPersistentInfo::~AllPersistentInfo() { loadInfoRoutine_.Stop(); }

AllPersistentInfo& AllPersistentInfo::instance() {
  StoreState& state = Singleton<StoreState>();
  if (!state.instance) {
    if (state.readHasBegun)
      throw std::logic_error("Don't try accessing AllPersistentInfo.instance while initializing!");
    // Set before the read, so that a call from inside LoadFromPlayerPrefs throws instead of
    // starting a second read. If the read throws, the mark stays set until NullifyInstance clears
    // it.
    state.readHasBegun = true;
    state.instance = LoadFromPlayerPrefs();
  }
  return *state.instance;
}

AllPersistentInfo* AllPersistentInfo::loadedInstance() {
  const StoreState* state = SingletonIfAny<StoreState>();
  // Null both when there is no StoreState and when it holds no store.
  return state ? state->instance.get() : nullptr;
}

AllPersistentInfo* AllPersistentInfo::readyInstance() {
  AllPersistentInfo* store = loadedInstance();
  // MayBeOutdated is enough here, so a caller that wants to change the data still has to check for
  // UpToDate.
  return store && userDataStatus() != UserDataStatus::NotAvailable ? store : nullptr;
}

void AllPersistentInfo::NullifyInstance() {
  StoreState& state = Singleton<StoreState>();
  // The mark of a begun read is still set while the store is destroyed, so an instance() call from
  // a destructor throws instead of reading the save again.
  state.instance.reset();
  state.readHasBegun = false;
  state.userDataStatus = UserDataStatus::NotAvailable;
}

AllPersistentInfo::UserDataStatus AllPersistentInfo::userDataStatus() { return Singleton<StoreState>().userDataStatus; }

// Changes the mark alone: nothing is loaded or saved by it, and no order of states is enforced.
void AllPersistentInfo::SetUserDataStatus(UserDataStatus status) { Singleton<StoreState>().userDataStatus = status; }

std::optional<Ticks> AllPersistentInfo::tempTosTimestamp() { return Singleton<StoreState>().tempTosTimestamp; }

// NullifyInstance leaves this value alone, so it outlives the store under which it was set.
void AllPersistentInfo::SetTempTosTimestamp(std::optional<Ticks> timestamp) {
  Singleton<StoreState>().tempTosTimestamp = timestamp;
}

std::string AllPersistentInfo::FormattedVersion() {
  const std::vector<std::string> parts = Split(Device::applicationVersion(), '.');
  // Only the third part of the application's version is used: 2.4.17 ends in 17, while 2.4 has no
  // third part and ends in 0.
  return fmt::format("1.{}.{}", thisClientVersion, parts.size() > 2 ? parts[2] : "0");
}

// Not to -1, which on the wire marks a request that only asks for the time.
void AllPersistentInfo::MarkUserDataStale() {
  // A time of 5000 becomes 0, while the -1 of a store that has fetched nothing stays -1.
  prevUserDataUpdateTimestamp = std::min<Ticks>(prevUserDataUpdateTimestamp, 0);
}

void AllPersistentInfo::StartStepCounter() {
  // Call this when userInfo already holds the saved totals, as they are handed over here. The
  // handler between the two is left empty.
  PedometerManager::instance().Init(userInfo->totalSteps, userInfo->totalActiveSteps,
                                    {this, &AllPersistentInfo::OnUpdateSteps}, {},
                                    {this, &AllPersistentInfo::OnAddStepsActive});
}

int AllPersistentInfo::HighestOwnedMonsterLevel() const {
  // The starting value is also the answer for a player without monsters.
  int highest = 1;
  for (const auto& monster : userOwnedMonsters_list) highest = std::max(highest, monster->level());
  return highest;
}

void AllPersistentInfo::KeepCurrentMonsterInRange() {
  // Index 4 with three monsters becomes 0. An empty list gives 0 as well, so a caller must still
  // check that there is a monster before using the index. ssize is signed, which keeps the
  // comparison with an int correct.
  if (currentUserMonster < 0 || currentUserMonster >= std::ssize(userOwnedMonsters_list)) currentUserMonster = 0;
}

void AllPersistentInfo::SetSave_currency1(int value) {
  // The saved copy is set first, so that whatever reacts to the live counter already finds both
  // values equal.
  save_currency1_ = value;
  currency1.SetIntValue(value);
}

void AllPersistentInfo::SetSave_currency2(int value) {
  save_currency2_ = value;
  currency2.SetIntValue(value);
}

float AllPersistentInfo::soundFXVolume() const { return AudioManager::instance().soundVolume(); }

float AllPersistentInfo::musicVolume() const { return AudioManager::instance().musicVolume(); }

// Nothing in the store changes, so the volume stays in force when the store is replaced.
void AllPersistentInfo::SetSoundFXVolume(float volume) { AudioManager::instance().SetSoundVolume(volume); }

void AllPersistentInfo::SetMusicVolume(float volume) { AudioManager::instance().SetMusicVolume(volume); }

const std::string& AllPersistentInfo::allChallengesIdJSON() {
  // The text is built anew at each call, and the returned reference is to the field itself. The
  // next call overwrites it, so copy the text to compare an earlier state with a later one.
  return _allChallengesIdJSON = ChallengeBase::SerializeIdList(ChallengesManager::instance().allChallenges);
}

const std::string& AllPersistentInfo::allChallengesProgressJSON() {
  return _allChallengesProgressJSON =
             ChallengeBase::SerializeProgressList(ChallengesManager::instance().allChallenges, false);
}

const std::string& AllPersistentInfo::activeChallengesIdJSON() {
  return _activeChallengesIdJSON = ChallengeBase::SerializeIdList(ChallengesManager::instance().activeChallenges);
}

const std::string& AllPersistentInfo::activeChallengesProgressJSON() {
  // Passes true where the full list passes false, so the two progress texts may differ for the
  // same challenge.
  return _activeChallengesProgressJSON =
             ChallengeBase::SerializeProgressList(ChallengesManager::instance().activeChallenges, true);
}

}  // namespace fk
