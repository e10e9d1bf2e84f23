#pragma once

#include <memory>
#include <string_view>

#include "challenges/challenge_fight_info.h"
#include "engine/component.h"
#include "engine/render/material.h"
#include "fight/fight_stage.h"

namespace fk {

class ActionBar;
class AfterFightSequence;
class OwnedMonster;
class PlayerAI_Stupid;
class PlayerLocal;
struct OwnedMonsterUpdate;
struct TurnChoice;
namespace Analytics {
enum class Progression;
}
namespace qrvPlugin::Audio {
class AudioPlayer;
}

// Runs one fight: the set-up from the store, the half-turns, and the queue of steps that follows the last blow. Numbers
// change first, and the stage shows them afterwards. docs/fight.md has the whole course.
class FightManager : public Component {
 public:
  enum class FightStateEnum { Initializing, PreFight, Fighting, Ended };

  // Set in the scene. The audio player and the shaders may be absent.
  Ref<FightStage> stage;
  Ref<ActionBar> actionBar;
  Ref<qrvPlugin::Audio::AudioPlayer> audioPlayer;
  // The shaders to make ready while the fight is set up; without them, all are.
  std::shared_ptr<const ShaderVariantCollection> shaderVariantCollection;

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

  // For the sequence after the fight. The update carries the health of the player's monster, and nothing else.
  OwnedMonsterUpdate HealthUpdate() const;
  void PlaySound(std::string_view name);
  void RecordProgression(Analytics::Progression status) const;
  void RecordOutcome(std::string_view outcome) const;

  FightStateEnum fightSubState = FightStateEnum::Initializing;
  std::shared_ptr<PlayerLocal> player1;
  std::shared_ptr<PlayerAI_Stupid> player2;
  int whichPlayerNow = 0;
  int whichTurnX2 = 0;  // Half-turns, from 1.
  bool someoneDied = false;
  ChallengeFightInfo challengeFightActions;
  int activeDrinkAtTheStart = -1;
  float fightStartTime = -1;  // In game time.
  // From the last blow until the fight is unloaded.
  std::shared_ptr<AfterFightSequence> afterFight;

 protected:
  // Starts the sequence that reports the fight, pays its rewards and leaves the scene.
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

  // The level of the player's monster before any reward.
  int monsterLevelInitial_ = 0;
};

}  // namespace fk
