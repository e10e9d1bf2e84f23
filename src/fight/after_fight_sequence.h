#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "dialogs/dialog.h"
#include "engine/delegate.h"
#include "engine/object.h"
#include "social/facebook_manager.h"

namespace fk {

class FightManager;
class OwnedMonster;
class Place;
struct DroppedItem;

// The queue of steps that follows the last blow: the report, the rewards with the result dialog, the follow-up dialogs,
// and leaving the scene. Every step calls CallNextAfterFightAction exactly once: by itself, from an answer, or when its
// dialog closes.
//
// The sequence goes when its fight is unloaded. Answers and dialogs outlive it, so they hold it weakly, and do the rest
// of their work without it.
class AfterFightSequence : public Object {
 public:
  explicit AfterFightSequence(FightManager& fight);

  void Start();
  void CallNextAfterFightAction();

  // The steps, in their order.
  void SendToBackendEndFight();
  void ShowWinLoseDialog();
  void ShowChallengeCompletedDialog();
  void ShowNewDiscoveredMonsterDialog();
  void ShowOfferToDiscoverMonsterForCoinsDialog();
  void ShowLevelUpDialog();

  int rewardXP = 0;  // Before the boost.
  float rewardXPBoost = 1;

 private:
  // False, with the step left waiting behind the no-internet dialog, unless the connection is up.
  bool RequireConnectionFor(void (AfterFightSequence::*step)());
  void LeaveFight();

  // The win/lose step, in its order (ShowWinLoseDialog).
  struct CoinRewards {
    int collected = 0;  // Picked up during the fight.
    int reward = 0;
    float boost = 1;
  };
  void RecordEndStatistics();
  CoinRewards DrawRewards();
  void GrantExperience();
  // Gives the step that announces the discovery; none for a monster that the player knows, or a fight that discovers
  // nothing. A place won on the map leaves it.
  Action DiscoverEnemyAndRemovePlace();
  // The sound, the ingredients of a victory, and the records of the outcome.
  std::vector<DroppedItem> ConcludeOutcome();
  std::vector<DroppedItem> GrantIngredients();
  Action DiscoverEnemy();
  void QueueFollowUps(const Place* place, Action announceDiscovery);
  void ShowFightResult(const CoinRewards& coins, std::vector<DroppedItem> droppedItems);

  // The follow-ups.
  bool BuyDiscovery(int priceSoftCurrency);
  void AssignPoints(int attackInc, int defenseInc, int luckInc);

  // For the dialogs: both close their dialog and continue the queue. There may be nothing to share with.
  DialogAction onNextActionWithReturnTrue();
  DialogAction ShareAction(FacebookManager::PostMessageType messageType);

  // Posts the player's total to the global board and to that of the player's region.
  static void PostVictoriesScore();
  static void PostExperienceScore();

  FightManager& fight_;
  const std::shared_ptr<OwnedMonster> monster_;
  const std::shared_ptr<OwnedMonster> enemy_;
  const bool won_;
  std::deque<Action> afterFightActions_;
  // Runs once, when the queue is empty.
  Action noMoreActions_;
  // The monster's level before the reward, and what it reaches with it.
  int monsterLevelInitial_ = 0;
  int monsterLevel_ = 0;
};

}  // namespace fk
