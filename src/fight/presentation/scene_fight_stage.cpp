/*
 * Carries out a fight's visual requests by forwarding them, with no fields of its own. The stage,
 * HUD and coins are reached through the linker's single instance, while the manager sits on the
 * same object and lends its audio player and its routines. Prepare fills the cache of visuals that
 * Clear empties. The Play methods hand back routines for the caller to run.
 */
#include "fight/presentation/scene_fight_stage.h"

#include "fight/fight_manager.h"
#include "fight/player_general.h"
#include "fight/presentation/active_effects_controller.h"
#include "fight/presentation/coin_drop_controller.h"
#include "fight/presentation/countdown_controller.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_playback.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/general_ui_actions.h"
#include "records/owned_monster.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Looked up anew on each call, so the linker must exist before any method that uses the stage, HUD
// or coins.
Fight3DActions& Stage() { return FightScreenToSceneObjectLinker::instance()->stage(); }
GeneralUIActions& Hud() { return FightScreenToSceneObjectLinker::instance()->hud(); }
CoinDropController& Coins() { return *Hud().coinDropController; }

}  // namespace

FightManager& SceneFightStage::manager() const { return *object().Get<FightManager>(); }

void SceneFightStage::Prepare() {
  VisualItemsLoader::CacheFightElements();
  // A drop of 0 coins, cleared at once. It already goes through the HUD and the manager's audio
  // player, so both must be in place before Prepare.
  DropCoins(0);
  DestroyCoins();
}

void SceneFightStage::PlaceFighters(PlayerGeneral& player1, PlayerGeneral& player2) {
  const auto place = [&](PlayerGeneral& fighter, SceneObject& spot, SceneObject& numberSpot, SceneObject& meleeSpot,
                         SceneObject& companionSpot) {
    // Comes first, so that the fighter has its visual when InitializeMonsterVisuals puts it on its
    // spot.
    fighter.LoadVisual(fighter.monster()->monsterId());
    Fight3DActions::InitializeMonsterVisuals(fighter, spot, numberSpot, meleeSpot);
    // Runs on the manager and is not awaited, so PlaceFighters can return before the companion is
    // in place.
    manager().StartRoutine(Fight3DActions::InitializeCompanionVisuals(fighter.monster()->companionId(), companionSpot));
  };
  const Fight3DActions& stage = Stage();
  place(player1, *stage.playerSpot, *stage.playerNumberEffectSpot, *stage.playerMeleeEffectSpot,
        *stage.playerCompanionSpot);
  place(player2, *stage.enemySpot, *stage.enemyNumberEffectSpot, *stage.enemyMeleeEffectSpot,
        *stage.enemyCompanionSpot);
  Coins().ClearAllDroppableObjects();
  Hud().InitializeScreen(player1, player2);
}

void SceneFightStage::Enter() { Stage().Fight3DOnEnter(); }

void SceneFightStage::Clear() { VisualItemsLoader::ClearFightElementCache(); }

Routine SceneFightStage::PlayCountdown(Countdown countdown) {
  SceneObject& shown = VisualItemsLoader::LoadCountdown();
  // The parent comes first: the position and scale set next are local, and so relative to the
  // countdown spot.
  shown.SetParent(Stage().countdownSpot);
  shown.SetLocalPosition({0, 0, 0});
  shown.SetLocalScale(1);
  CountdownController& controller = *shown.Get<CountdownController>();
  controller.audioPlayer = manager().audioPlayer;
  controller.ActivateEffectsBeforeFight(countdown.player1Luck, countdown.player2Luck, countdown.whoStarts,
                                        countdown.probabilityToStart, countdown.luckRollStopValue);
  co_await Seconds(controller.lifetime);
}

// This is no coroutine itself: ApplyVisual is called at once, and its routine goes straight to the
// caller.
Routine SceneFightStage::PlayAction(Playback playback) {
  return FightPlayback::ApplyVisual(playback.action, playback.attacker, playback.defender, playback.critRate,
                                    playback.castable, playback.isInstant, {&manager(), &FightManager::StatChanged},
                                    manager());
}

Routine SceneFightStage::PlayCastWithNoEffect(Playback playback) {
  return FightPlayback::ApplyVisualWithNoEffect(playback.attacker);
}

void SceneFightStage::SetHealth(FightSide side, float current, float max) {
  side == FightSide::Player1 ? Hud().SetPlayer1Health(current, max) : Hud().SetPlayer2Health(current, max);
}

void SceneFightStage::UpdateEffects(FightSide side, const EffectRow& row) {
  (side == FightSide::Player1 ? Hud().player1_ActiveEffects : Hud().player2_ActiveEffects)
      ->UpdateValues(row.attackDelta, row.defenceDelta, row.luckDelta, row.dotCount, row.hotCount);
}

void SceneFightStage::DropCoins(int count) { Coins().DropCoins(manager().audioPlayer, count); }

void SceneFightStage::DestroyCoins() { Coins().DestroyAllDroppableObjects(); }

FightStage::Drops SceneFightStage::drops() const {
  const CoinDropController& coins = Coins();
  // Filled by position, so the order must follow the fields of Drops: coins, then bombs, generated
  // before collected.
  return {coins.coinsGenerated, coins.coinsCollected, coins.bombsGenerated, coins.bombsCollected};
}

}  // namespace fk
