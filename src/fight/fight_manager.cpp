// The set-up of a fight, the roll for the first move, and leaving early.

#include "fight/fight_manager.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "fight/action_bar.h"
#include "fight/after_fight_sequence.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "platform/analytics.h"
#include "protocol/hash_text.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/audio_player.h"

namespace fk {
namespace {

// An opponent that is further ahead than this always hits critically, and nearly always starts.
constexpr int kFairLevelLead = 2;
// The value is added to the monster's base luck, so it swamps the roll. With a player at 10 and an
// opponent at 200 plus a base of 10, the player starts in 10 of 220 rolls, about 4.5%.
constexpr int kUnfairLuck = 200;
// Keeps the luck wheel off the border between the two shares.
constexpr float kWheelGap = 0.001f;

constexpr int kFirstLevelWithCookies = 3;
// Both bounds of the amount are inclusive: {8, 2, 3} hands out two or three.
struct CookieRation {
  int id;
  int least;
  int most;
};
// An opponent gets the first of these that its level allows, and the other one too.
constexpr CookieRation kHealingCookies[] = {{3, 1, 2}, {2, 1, 1}, {1, 1, 1}};
constexpr CookieRation kCooldownCookie = {8, 2, 3};

// Below level 3 the opponent gets nothing. From there on it gets at most one kind of healing
// cookie, plus the cooldown cookie if its level allows that one.
IPlayer::Cookies OpponentCookies(int level) {
  IPlayer::Cookies cookies;
  if (level < kFirstLevelWithCookies) return cookies;
  // Returns false both for an id the store doesn't have and for a cookie the level doesn't allow
  // yet, so the loop below simply tries the next entry in either case.
  const auto give = [&](const CookieRation& ration) {
    const auto cookie = AllPersistentInfo::instance().allItemCookies.Find(ration.id);
    if (!cookie || cookie->availableFromLevel > level) return false;
    cookies.push_back(std::make_shared<OwnedItem<ItemCookie>>(ration.id, Random::Inclusive(ration.least, ration.most)));
    return true;
  };
  // The array's order is the order of preference, so a new entry has to go before those it should
  // outrank.
  for (const CookieRation& ration : kHealingCookies) {
    if (give(ration)) break;
  }
  give(kCooldownCookie);
  return cookies;
}

int LuckOf(const OwnedMonster& monster) { return monster.luck + monster.baseMonster()->baseLuck; }

}  // namespace

// The order matters: the stage is prepared before fighters are placed on it, and both players and
// the initial level must exist before StartFight runs, since it reads them for luck and analytics.
void FightManager::InitializeFight() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Set again only by OnQuitFightInTheMiddle, so it tells how the last fight that was set up came
  // to its end.
  store.quitFromPreviousFight = false;
  // The menu's pictures are gone, and the fight's first frames should not wait for its shaders.
  UnloadUnusedResources();
  shaderVariantCollection ? WarmUpShaders(shaderVariantCollection->shaders) : WarmUpAllShaders();
  stage->Prepare();
  fightSubState = FightStateEnum::Initializing;
  PlaySound("FightMusic");

  const UserInfo& user = *store.userInfo;
  // Judged once, by server time. A drink that runs out during the fight still has its id here
  // afterwards; -1 means that none was active.
  activeDrinkAtTheStart = user.activeDrinkTimestamp > TimeDelta::ServerNow() ? user.activeDrinkId : -1;

  const std::shared_ptr<OwnedMonster> enemy = store.chosenEnemyMonster;
  player1 = std::make_shared<PlayerLocal>(store.userOwnedMonsters_list.at(store.currentUserMonster), *actionBar, 1);
  player2 = std::make_shared<PlayerAI_Stupid>(enemy, OpponentCookies(enemy->level()), 1);
  challengeFightActions = {};
  monsterLevelInitial_ = player1->monster()->level();
  // For a player at level 5, an opponent at 7 keeps its own luck and one at 8 gets the override.
  // The write goes to the object that the store's chosenEnemyMonster shares.
  if (enemy->level() > monsterLevelInitial_ + kFairLevelLead) enemy->luck = kUnfairLuck;

  stage->PlaceFighters(*player1, *player2);
  StartRoutine(StartFight());
}

// Routines stop first, because a suspended turn would otherwise resume on players that are already
// null. The checks allow a call before InitializeFight has made the players.
void FightManager::UnloadFight() {
  StopAllRoutines();
  afterFight = nullptr;
  if (player1) player1->UnloadVisual();
  if (player2) player2->UnloadVisual();
  player1 = nullptr;
  player2 = nullptr;
  if (stage) stage->Clear();
}

void FightManager::StartAfterFightActions() {
  afterFight = std::make_shared<AfterFightSequence>(*this);
  afterFight->Start();
}

void FightManager::OnQuitFightInTheMiddle(bool leavingTooEarly) {
  // The scene can be paused and left before its fight has been set up.
  if (!player1) return;
  RecordOutcome("Quit");
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.quitFromPreviousFight = true;

  OwnedMonster& monster = *player1->monster();
  // Time stamp and halving both come before HealthUpdate below, which copies the two values as
  // they are at that moment. Leaving early with 80 health stores 40.
  monster.SetCurrentHealthSetTime(WallClock::UtcNow());
  if (leavingTooEarly) monster.currentHealth *= 0.5;
  store.UpdateUserOwnedMonster(HealthUpdate());
}

// Each point of luck is one ticket. With 30 against 10, draws 1 to 30 pick the first monster and
// 31 to 40 the second. If only one side has luck, that side always starts; with none at all the
// range would be empty, hence the even toss.
int FightManager::ChooseWhoStarts(const OwnedMonster& om1, const OwnedMonster& om2) {
  const int a = LuckOf(om1);
  const int b = LuckOf(om2);
  if (a == 0 && b == 0) return Random::Inclusive(1, 2);
  return Random::Inclusive(1, a + b) > a ? 2 : 1;
}

// Must stay the same odds that ChooseWhoStarts rolls: 30 against 10 gives 0.75, and no luck on
// either side gives 0.5.
float FightManager::ProbabilityToStart(const OwnedMonster& om1, const OwnedMonster& om2) {
  const int total = LuckOf(om1) + LuckOf(om2);
  return total == 0 ? 0.5f : static_cast<float>(LuckOf(om1)) / static_cast<float>(total);
}

// The result is already decided, and this only picks a matching place on the wheel. With a share
// of 0.75, a start by player 1 stops between 0 and 0.75, one by player 2 between 0.751 and 1. The
// cap keeps the lower bound from passing 1.
float FightManager::LuckRollEndValue(const OwnedMonster& playerMonster, const OwnedMonster& otherMonster,
                                     int whoStarts) {
  const float share = ProbabilityToStart(playerMonster, otherMonster);
  return whoStarts == 1 ? Random::Range(0, share) : Random::Range(std::min(share + kWheelGap, 1.0f), 1);
}

OwnedMonsterUpdate FightManager::HealthUpdate() const {
  const OwnedMonster& monster = *player1->monster();
  return {.monsterId = monster.monsterId(),
          .currentHealth = static_cast<float>(monster.currentHealth),
          .currentHealthSetTime = monster.currentHealthSetTime()};
}

void FightManager::PlaySound(std::string_view name) {
  if (audioPlayer) audioPlayer->PlaySound(name);
}

void FightManager::RecordProgression(Analytics::Progression status) const {
  const OwnedMonster& monster = *player1->monster();
  Analytics::ProgressionEvent(status, "Fight", monster.baseMonster()->analyticsName(),
                              fmt::format("{:03}", monsterLevelInitial_));
}

// Sends one outcome three times, under fight type, monster and level, each with the fight's length
// in game time, so a pause that stops time doesn't count. Levels are padded to three digits: 7
// becomes "007". Needs player1, as HealthUpdate and RecordProgression do.
void FightManager::RecordOutcome(std::string_view outcome) const {
  const auto record = [&](std::string_view by, const std::string& which) {
    Analytics::DesignEvent(fmt::format("Fight:Outcome:{}:{}:{}", by, which, outcome), Time::game() - fightStartTime);
  };
  record("ByType", protocol::FightTypeText(static_cast<int>(AllPersistentInfo::instance().fightType)));
  record("ByMonster", player1->monster()->baseMonster()->analyticsName());
  record("ByLevel", fmt::format("{:03}", monsterLevelInitial_));
}

}  // namespace fk
