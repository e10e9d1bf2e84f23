// The fight scene: whether the first cast of a kind holds up a frame, and what its busiest moment costs.
#include "bench/bench.h"
#include "bench/game.h"
#include "core/global_game_state_manager.h"
#include "fight/fight_manager.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "fight/presentation/active_effects_controller.h"
#include "fight/presentation/coin_drop_controller.h"
#include "fight/presentation/fight_playback.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/general_ui_actions.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk::bench {
namespace {

// Two of the most detailed models.
constexpr int kPlayerMonster = 41;
constexpr int kEnemyMonster = 42;
constexpr int kMostCoins = 9;

struct Cast {
  TAbilityType type;
  const char* stat;
  float change;
  bool isRanged = false;
};

FightManager& Manager() { return *FightScreenToSceneObjectLinker::instance()->object().Get<FightManager>(); }

// The player exists only in the store, which is enough for as long as the fight waits for its first choice.
void EnterFight(Game& game) {
  game.MakeUpPlayer(kPlayerMonster);
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.chosenEnemyMonster = OwnedMonster::GetRandomStatsOwnedMonster(kEnemyMonster, 1, "Nocturnus");
  game.EnterFromFightChoice(TStateMessage::ShowFightScreen);
}

Routine Play(Cast cast, bool byPlayer = true) {
  const auto ability = std::make_shared<Ability>();
  ability->type = cast.type;
  ability->isRanged = cast.isRanged;
  const auto action = std::make_shared<FightAction>();
  action->SetStat(cast.stat);
  action->defenderStat = cast.stat;
  action->defenderFrom = 500;
  action->defenderTo = action->defenderFrom + cast.change;
  std::shared_ptr<IPlayer> caster = Manager().player1, target = Manager().player2;
  if (!byPlayer) std::swap(caster, target);
  return FightPlayback::ApplyVisual(action, caster, target, 2, ability, true, {}, Manager());
}

Routine PlayEveryKind() {
  using enum TAbilityType;
  for (const TAbilityType type : {Electric, Fear, Force, Toxic}) {
    co_await Play({type, "HP", -123, true});
    co_await Play({type, "DEF", -45});
  }
  for (const Cast& cast : {Cast{Force, "HP", -67}, Cast{Force, "HP", 89}, Cast{Force, "ATK", 10}}) co_await Play(cast);
}

// A new spell starts as soon as the last has been released, so that there always is one.
Routine KeepCasting(Cast cast, bool byPlayer) {
  while (true) {
    Manager().StartRoutine(Play(cast, byPlayer));
    co_await Seconds(0.8f);
  }
}

}  // namespace

void MeasureFightScene(Run& run) {
  Game game;
  EnterFight(game);
  // The opening is drawn as a player would see it, so that only the casts are new afterwards.
  int openingFrames = 45;
  run.LongestFrame([&] { return openingFrames-- == 0; });
  Manager().StopAllRoutines();
  game.Execute("wait 5");

  for (const char* figure : {"first_cast_ms", "later_cast_ms"}) {
    const RoutineHandle casts = Manager().StartRoutine(PlayEveryKind());
    run.figures[figure] = run.LongestFrame([&] { return casts.IsDone(); });
  }

  const GeneralUIActions& hud = FightScreenToSceneObjectLinker::instance()->hud();
  hud.player1_ActiveEffects->UpdateValues(4.5f, -3, 20, 3, 1);
  hud.player2_ActiveEffects->UpdateValues(-2, 6.5f, -10, 2, 2);
  hud.coinDropController->DropCoins({}, kMostCoins);
  Manager().StartRoutine(KeepCasting({TAbilityType::Fear, "DEF", -12}, true));
  Manager().StartRoutine(KeepCasting({TAbilityType::Force, "HP", 120}, false));
  game.Execute("wait 1");
  run.MeasureScreen("fight");
}

}  // namespace fk::bench
