#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/challenge_fight_info.h"
#include "engine/component.h"
#include "engine/delegate.h"
#include "fight/fight_stage.h"

namespace fk {

class ActionBar;
class OwnedMonster;
class PlayerAI_Stupid;
class PlayerLocal;
struct ItemAmount;
struct TurnChoice;
namespace qrvPlugin::Audio {
class AudioPlayer;
}

// Runs one fight: the set-up from the store, the half-turns, and the queue of steps that follows the last blow. Numbers
// change first, and the stage shows them afterwards. docs/fight.md has the whole course.
class FightManager : public Component {
 public:
  enum class FightStateEnum { Initializing, PreFight, Fighting, Ended };

  // Set in the scene. The audio player may be absent.
  Ref<FightStage> stage;
  Ref<ActionBar> actionBar;
  Ref<qrvPlugin::Audio::AudioPlayer> audioPlayer;

  // Set-up (fight_manager.cpp). The store's `chosenEnemyMonster` must be set.
  void InitializeFight();
  void UnloadFight();
  // Within the first two half-turns, leaving costs half of the monster's health.
  void OnQuitFightInTheMiddle(bool leavingTooEarly);

  // Luck decides who starts: 1 for the first monster, else 2. The wheel then stops where it agrees with that.
  static int ChooseWhoStarts(const OwnedMonster& om1, const OwnedMonster& om2);
  static float ProbabilityToStart(const OwnedMonster& om1, const OwnedMonster& om2);
  static float LuckRollEndValue(const OwnedMonster& playerMonster, const OwnedMonster& otherMonster, int whoStarts);

  // For the playback (fight_manager_hud.cpp): a change has just been shown, so the HUD and the coins follow it.
  void StatChanged(IPlayer& player, std::string_view stat, int statDiffRounded, bool isInstant, bool isSelfCasted);
  void UpdateHotAndDotIndicators();
  void DropCoins();
  void DestroyCoins();

  // After the fight (fight_manager_rewards.cpp, fight_manager_follow_ups.cpp). Every step calls this exactly once, by
  // itself, from an answer or when its dialog closes.
  void CallNextAfterFightAction();
  // One or two different ingredients that the player's level allows.
  static std::vector<ItemAmount> GenerateDroppedItems();

  FightStateEnum fightSubState = FightStateEnum::Initializing;
  std::shared_ptr<PlayerLocal> player1;
  std::shared_ptr<PlayerAI_Stupid> player2;
  int whichPlayerNow = 0;
  int whichTurnX2 = 0;  // Half-turns, from 1.
  bool someoneDied = false;
  ChallengeFightInfo challengeFightActions;
  int activeDrinkAtTheStart = -1;
  float fightStartTime = -1;  // In game time.
  int rewardXP = 0;           // Before the boost.
  float rewardXPBoost = 1;

 protected:
  // Starts the queue that reports the fight, pays its rewards and leaves the scene.
  virtual void StartAfterFightActions();

 private:
  struct HalfTurn;

  // The turn loop (fight_manager_turns.cpp).
  Routine StartFight();
  Routine PlayHalfTurn();
  Routine ApplyDelayedActions(HalfTurn turn);
  void AdjustForTutorial(TurnChoice& choice, float& critRate) const;
  std::shared_ptr<const ICastableInFight> SelectCastable(const HalfTurn& turn, const TurnChoice& choice,
                                                         float& critRate);
  Routine Cast(HalfTurn turn, std::shared_ptr<const ICastableInFight> castable, float power, float critRate);
  bool CheckForDeath();

  void UpdateBuffIndicators();
  void UpdateCooldownMarkers(const IPlayer& player);
  void PlaySound(std::string_view name);
  void RecordOutcome(std::string_view outcome) const;

  // The steps of the queue.
  void SendToBackendEndFight();
  void ShowWinLoseDialog();
  void ShowChallengeCompletedDialog();
  void ShowNewDiscoveredMonsterDialog();
  void ShowOfferToDiscoverMonsterForCoinsDialog();
  void ShowLevelUpDialog();
  void FinishFight();

  // The close callback of the queue's dialogs.
  bool OnNextActionWithReturnTrue();
  void AbandonAfterFightActions();
  bool SettlePlace(bool won);
  bool BuyDiscovery(int priceSoftCurrency);
  void AssignPoints(int attackInc, int defenseInc, int luckInc);
  int BoostedXP() const { return static_cast<int>(static_cast<float>(rewardXP) * rewardXPBoost); }

  std::deque<Action> afterFightActions_;
  // Runs once, when the queue is empty.
  Action noMoreActions_;
  // What the player's monster reaches with the reward.
  int monsterLevel_ = 0;
};

}  // namespace fk
