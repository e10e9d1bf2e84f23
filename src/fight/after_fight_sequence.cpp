// The queue, the report and the rewards.

#include "fight/after_fight_sequence.h"

#include "backend/backend_calls.h"
#include "backend/internet_connection_handler.h"
#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/fight_manager.h"
#include "fight/fight_rewards.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "platform/analytics.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "social/facebook.h"
#include "social/social_platform_leaderboards.h"
#include "social/social_platform_manager.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

AllPersistentInfo& Store() { return AllPersistentInfo::instance(); }

// The pointer to member picks which running total is posted, so one routine serves both boards. It
// does nothing when the player is not logged in to the social platform, and the regional board is
// skipped when the region is unset or empty.
void PostScore(std::int64_t UserInfo::* total, const std::string& board) {
  if (!SocialPlatformManager::IsLoggedIn()) return;
  const UserInfo& user = *Store().userInfo;
  const int score = static_cast<int>(user.*total);
  SocialPlatformManager::PostScore(score, board);
  if (user.region && !user.region->empty()) {
    SocialPlatformManager::PostScore(score, SocialPlatformLeaderboards::GetRegionLeaderboardID(board, *user.region));
  }
}

// Collected and rewarded coins are boosted as one sum, so they go through Boosted once. The
// analytics then split the granted amount again: if 10 collected and 40 rewarded coins become 75,
// the entries are 10, 40 and 25, which add up to what was granted.
void GrantCoins(int collected, int reward, float boost) {
  const int granted = FightRewards::Boosted(reward + collected, boost);
  Store().AddCurrencies(granted, 0);

  const auto record = [](int amount, std::string_view itemId) {
    Analytics::ResourceEvent(Analytics::Flow::Source, "Coins", amount, "Fight", itemId);
  };
  if (collected >= 1) record(collected, "Collected");
  if (reward >= 1) record(reward, "Reward");
  // The small margin above 1 keeps a multiplier that differs from 1 only by float rounding from
  // being recorded as a boost.
  if (boost > 1.0001f) record(granted - reward - collected, "Boost");
}

// Null when no place is chosen (a negative index) or when the index lies past the end of the
// visible list.
std::shared_ptr<Place> ChosenPlace() {
  const int index = ScannerScreenActions::chosenIndexInAllVisiblePlacesList();
  const RecordList<Place>& places = ScannerScreenActions::allVisiblePlaces();
  return index >= 0 && index < std::ssize(places) ? places[index] : nullptr;
}

}  // namespace

// The outcome is fixed here, from whether player1 is still alive, so the sequence must be built
// after the last blow. If both fighters are dead, it counts as a loss.
AfterFightSequence::AfterFightSequence(FightManager& fight)
    : fight_(fight),
      monster_(fight.player1->monster()),
      enemy_(fight.player2->monster()),
      won_(!fight.player1->isDead()) {}

void AfterFightSequence::Start() {
  // Only these two steps are known in advance. The second one is the last in the queue when it
  // runs, and it appends the follow-up dialogs itself, so they come after the result dialog and
  // before LeaveFight.
  afterFightActions_ = {{this, &AfterFightSequence::SendToBackendEndFight},
                        {this, &AfterFightSequence::ShowWinLoseDialog}};
  noMoreActions_ = {this, &AfterFightSequence::LeaveFight};
  CallNextAfterFightAction();
}

// A step may call this again before it returns, so it leaves the queue before it runs.
void AfterFightSequence::CallNextAfterFightAction() {
  // The exchange empties the member before the final action runs, so a call made from inside it
  // cannot start the same action again.
  if (afterFightActions_.empty()) return std::exchange(noMoreActions_, nullptr)();
  const Action step = std::move(afterFightActions_.front());
  afterFightActions_.pop_front();
  step();
}

// The returned action holds the sequence weakly. When the fight has been unloaded, it skips the
// queue but still returns true, so the dialog closes as usual.
DialogAction AfterFightSequence::onNextActionWithReturnTrue() {
  return [self = Ref(*this)] {
    if (self) self->CallNextAfterFightAction();
    return true;
  };
}

// Null where Facebook is not supported, which callers use as the sign that there is nothing to
// offer. Otherwise the dialog closes at once, while the queue moves on only when PostMessage calls
// back. The monster's id is copied, so the post itself does not need the sequence.
DialogAction AfterFightSequence::ShareAction(FacebookManager::PostMessageType messageType) {
  if (!qrvPlugin::Facebook::CrossPlatform::IsFacebookSupported()) return nullptr;
  return [monsterId = enemy_->monsterId(), messageType, next = onNextActionWithReturnTrue()] {
    FacebookManager::instance().PostMessage(monsterId, messageType, [next] { next(); });
    return true;
  };
}

// The step handed over is run again from its beginning, so a step must make this check before it
// changes, grants or sends anything. Otherwise that work would be done twice.
bool AfterFightSequence::RequireConnectionFor(void (AfterFightSequence::*step)()) {
  using namespace InternetConnectionHandler;
  if (InternetConnectivityManager::instance().isConnected()) return true;
  HandleNoInternet(HandleNoInternetType::AfterFightCheck, {this, step});
  return false;
}

void AfterFightSequence::SendToBackendEndFight() {
  if (!RequireConnectionFor(&AfterFightSequence::SendToBackendEndFight)) return;
  BackendCalls::instance().EndFight(won_, Store().fightType,
                                    [next = onNextActionWithReturnTrue()](const std::string& word) {
                                      // The queue moves on whatever the answer is, so a refused
                                      // report does not hold back the result dialog. The score is
                                      // posted only after an empty word, which means success, and
                                      // through a static method, so it needs no living sequence.
                                      next();
                                      if (word.empty()) PostVictoriesScore();
                                    });
}

// Later steps read what earlier ones wrote: the challenges see the fight's statistics and its place, the level-up
// follows from the experience, and the dialog shows the rewards as they were drawn.
void AfterFightSequence::ShowWinLoseDialog() {
  // Without the connection the rewards would be refused, and still be shown.
  if (!RequireConnectionFor(&AfterFightSequence::ShowWinLoseDialog)) return;
  RecordEndStatistics();
  const CoinRewards coins = DrawRewards();
  GrantExperience();
  GrantCoins(coins.collected, coins.reward, coins.boost);
  // The place has to be fetched before the next call, which removes it from the visible lists and
  // resets the chosen index. The shared pointer keeps it alive until the challenges have seen it
  // in QueueFollowUps.
  const std::shared_ptr<Place> place = ChosenPlace();
  Action announceDiscovery = DiscoverEnemyAndRemovePlace();
  std::vector<DroppedItem> droppedItems = ConcludeOutcome();
  QueueFollowUps(place.get(), std::move(announceDiscovery));
  ShowFightResult(coins, std::move(droppedItems));
}

// Needs RecordEndStatistics to have run, since the collected coins are read from the statistics it
// fills. The level is noted before any experience is added, as the later level-up checks compare
// against it.
AfterFightSequence::CoinRewards AfterFightSequence::DrawRewards() {
  const AllPersistentInfo& store = Store();
  monsterLevelInitial_ = monster_->level();
  const auto [xp, coins] = FightRewards::Draw(monsterLevelInitial_, store.userInfo->totalUserXp, won_, store.fightType);
  rewardXP = xp;
  // Both boosts depend on the drink that was active when the fight began, not on one active now.
  // The experience stays unboosted in rewardXP, and GrantExperience applies the multiplier.
  rewardXPBoost = FightRewards::XpBoostOf(fight_.activeDrinkAtTheStart);
  return {.collected = fight_.challengeFightActions.player1Info.coinsCollected,
          .reward = coins,
          .boost = FightRewards::CoinBoostOf(fight_.activeDrinkAtTheStart)};
}

Action AfterFightSequence::DiscoverEnemyAndRemovePlace() {
  const FightType type = Store().fightType;
  // Only a win at one of the two map spot types goes on. A loss leaves the place on the map and
  // the index as it was.
  if (!won_ || (type != FightType::GPSRandomSpot && type != FightType::GPSPOISpot)) return nullptr;
  // The place is removed even when this gives null for a monster already known.
  Action announceDiscovery = DiscoverEnemy();
  // This is a reference to the scanner's own index. It is set to -1 after the removal, because the
  // old number would no longer stand for the place that was fought over.
  int& chosen = ScannerScreenActions::chosenIndexInAllVisiblePlacesList();
  if (chosen >= 0) {
    ScannerScreenActions::RemovePlaceFromVisibleLists(chosen);
    chosen = -1;
  }
  return announceDiscovery;
}

std::vector<DroppedItem> AfterFightSequence::ConcludeOutcome() {
  AllPersistentInfo& store = Store();
  fight_.PlaySound(won_ ? "Victory" : "Defeat");
  std::vector<DroppedItem> droppedItems = won_ ? GrantIngredients() : DroppedItems();
  fight_.RecordProgression(won_ ? Analytics::Progression::Complete : Analytics::Progression::Fail);
  fight_.RecordOutcome(won_ ? "Victory" : "Defeat");
  // Wins count towards the rating offer only while the player has not rated on this platform and
  // rateOffersCount is 0 or 1. From 2 on, the counter stands still.
  if (won_ && !store.userInfo->ratedCurrentPlatform() && store.rateOffersCount <= 1) ++store.rateWins;
  return droppedItems;
}

// The order of the pushes is the order of the dialogs: challenge, discovery or offer, level-up.
// Discovery and offer never meet, since the first needs a map fight and the second a RandomPlayer
// fight.
void AfterFightSequence::QueueFollowUps(const Place* place, Action announceDiscovery) {
  const AllPersistentInfo& store = Store();
  if (ChallengesManager::instance().UserEndedFight(*monster_, *enemy_, won_, store.fightType, place,
                                                   fight_.challengeFightActions)) {
    afterFightActions_.emplace_back(this, &AfterFightSequence::ShowChallengeCompletedDialog);
  }
  if (announceDiscovery) afterFightActions_.push_back(std::move(announceDiscovery));
  // Without a map, a quick fight is the only way to meet a monster.
  if (won_ && store.fightType == FightType::RandomPlayer && !AllPersistentInfo::supportsAR &&
      !store.userDiscoveredMonsters.contains(enemy_->monsterId())) {
    afterFightActions_.emplace_back(this, &AfterFightSequence::ShowOfferToDiscoverMonsterForCoinsDialog);
  }
  // Both levels were set earlier in the same step, by DrawRewards and GrantExperience. When they
  // differ, GrantExperience has sent nothing, and the experience is left to the level-up step.
  if (monsterLevel_ > monsterLevelInitial_) {
    afterFightActions_.emplace_back(this, &AfterFightSequence::ShowLevelUpDialog);
  }
}

void AfterFightSequence::ShowFightResult(const CoinRewards& coins, std::vector<DroppedItem> droppedItems) {
  const DialogAction share = won_ ? ShareAction(FacebookManager::PostMessageType::Victory) : nullptr;
  // The tutorial decides only the button's text. The action is passed on either way.
  const bool offersShare = share && Store().userInfo->HasFinishedTutorial(TutorialStates::Fight1);
  DialogsManager::instance().HideAllDialogs();
  DialogsManager::instance().ShowDialogFightResult({
      .onCancel = onNextActionWithReturnTrue(),
      .onAction = share,
      .isVictory = won_,
      .xp = rewardXP,
      .xpBoost = rewardXPBoost,
      .coinsCollected = coins.collected,
      .coinsBonus = coins.reward,
      .coinsBoost = coins.boost,
      .droppedItems = std::move(droppedItems),
      .cancelButtonText = Translate("OK"),
      .actionButtonText = offersShare ? Translate("SHARE_ON_FACEBOOK") : "",
  });
}

// Copies the stage's drop counts and both fighters' remaining health into the challenge
// statistics. Drops are credited to player1 alone.
void AfterFightSequence::RecordEndStatistics() {
  const FightStage::Drops drops = fight_.stage->drops();
  ChallengePlayerActionInfo& player = fight_.challengeFightActions.player1Info;
  player.coinsGenerated = drops.coinsGenerated;
  player.coinsCollected = drops.coinsCollected;
  player.bombsGenerated = drops.bombsGenerated;
  player.bombsCollected = drops.bombsCollected;
  player.lifeOnEnd = static_cast<float>(monster_->currentHealth);
  fight_.challengeFightActions.player2Info.lifeOnEnd = static_cast<float>(enemy_->currentHealth);
}

void AfterFightSequence::GrantExperience() {
  monster_->SetCurrentHealthSetTime(WallClock::UtcNow());
  const int gain = FightRewards::Boosted(rewardXP, rewardXPBoost);
  // The level is computed from the would-be total, and the monster's stored experience is not
  // touched here. If a monster of level 4 would reach level 5, the method returns below without
  // sending an update.
  monsterLevel_ = OwnedMonster::GetLevelFromXp(monster_->experience + gain);
  // The experience of a level-up is sent together with its points.
  if (monsterLevel_ > monsterLevelInitial_) return;

  // Without a level-up, health and boosted experience travel in one update.
  OwnedMonsterUpdate update = fight_.HealthUpdate();
  update.addExperience = gain;
  // The answer captures nothing and calls a static method, so it may arrive after the sequence is
  // gone.
  Store().UpdateUserOwnedMonster(update, [](const std::string& word) {
    if (word.empty()) PostExperienceScore();
  });
}

// The same drawn list feeds the dialog and the backend, so the player sees what is sent. The
// dialog does not wait for the backend's answer. Each drawn item must be one that GetItem finds,
// because its result is dereferenced.
DroppedItems AfterFightSequence::GrantIngredients() {
  const std::vector<ItemAmount> items = FightRewards::GenerateDroppedItems();
  DroppedItems shown;
  for (const ItemAmount& item : items) {
    const auto icon = VisualItemsLoader::LoadItemIcon(*Item::GetItem(item.itemId, item.itemType));
    shown.push_back({DroppedItemType::Generic, icon, item.count});
  }
  BackendCalls::instance().AddConsumableItems(items);
  return shown;
}

Action AfterFightSequence::DiscoverEnemy() {
  const int id = enemy_->monsterId();
  if (Store().userDiscoveredMonsters.contains(id)) return nullptr;

  // The flag is shared between the backend's answer, which sets it, and the queued step, which
  // reads it. If the step runs before the answer has come, the flag is still false and the
  // discovery is announced.
  const auto refused = std::make_shared<bool>(false);
  // The monster is listed as new before the request is sent, and a refusal takes it off the list
  // again.
  Store().newMonstersDiscovered.push_back(id);
  Store().AddUserDiscoveredMonster(id, [id, refused](const std::string& word) {
    *refused = !word.empty();
    if (*refused) std::erase(Store().newMonstersDiscovered, id);
  });
  // The flag is read when the step runs, not when it is queued. A refused discovery has no dialog
  // to continue the queue, so the step does that itself.
  return {this, [this, refused] { *refused ? CallNextAfterFightAction() : ShowNewDiscoveredMonsterDialog(); }};
}

void AfterFightSequence::LeaveFight() {
  AllPersistentInfo::SaveToPlayerPrefs();
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));

  const UserInfo& user = *Store().userInfo;
  // Read before CompleteChapter, since the same answer is needed again for the next screen and
  // completing the chapter could change it.
  const bool wasFirstFight = !user.HasFinishedTutorial(TutorialStates::Fight1);
  // The first fight completes Fight1 and the next one Fight2. From the third on both are finished
  // and nothing is completed.
  const TutorialStates chapter = wasFirstFight ? TutorialStates::Fight1 : TutorialStates::Fight2;
  if (!user.HasFinishedTutorial(chapter)) TutorialManager::instance().CompleteChapter(chapter);
  GlobalGameStateManager::instance().stateMessage =
      wasFirstFight ? TStateMessage::ShowMainScreen : MenuStates::fightChooserRequest();
}

void AfterFightSequence::PostVictoriesScore() {
  PostScore(&UserInfo::totalWonFights, SocialPlatformLeaderboards::leaderboard_monsters_defeated());
}

void AfterFightSequence::PostExperienceScore() {
  PostScore(&UserInfo::totalUserXp, SocialPlatformLeaderboards::leaderboard_experience());
}

}  // namespace fk
