/*
 * Writes one fight's record to the log, mostly from the player's side; of the opponent's record it
 * reads just the health at the start.
 */
#include "challenges/challenge_fight_info.h"

#include "engine/log.h"

namespace fk {

void ChallengeFightInfo::PrintAll() const {
  const ChallengePlayerActionInfo& player = player1Info;
  LogInfo("start time: {}", fightStartTime.ToIso());
  LogInfo("end time: {}", fightEndTime.ToIso());
  LogInfo("player's health at the start: {}", player.lifeOnStart);
  LogInfo("opponent's health at the start: {}", player2Info.lifeOnStart);
  LogInfo("turn number: {}", turnCount);
  LogInfo("casts by slot: {}, {}, {}", player.ability1CastAmount, player.ability2CastAmount, player.ability3CastAmount);
  // Both figures come from the player's record, so the second is what the player's effects did to
  // the opponent, not what the opponent did.
  LogInfo("healed: {} itself, {} the opponent", player.healAmount_self, player.healAmount_enemy);
  LogInfo("damage: {} to itself, {} to the opponent", player.damageDone_self, player.damageDone_enemy);
  LogInfo("critical hits: {} on itself, {} on the opponent", player.criticalHitCount_self,
          player.criticalHitCount_enemy);
  LogInfo("coins: {} of {}", player.coinsCollected, player.coinsGenerated);
  LogInfo("bombs: {} of {}", player.bombsCollected, player.bombsGenerated);
  // Goes by ascending id, as the map is sorted, and logs nothing when no cookie was used.
  for (const auto& [id, uses] : player.cookiesUsed) LogInfo("cookie {}: {}", id, uses);
}

}  // namespace fk
