// Keeps the HUD and the dropped coins in step with the playback.

#include <algorithm>

#include "engine/random.h"
#include "fight/fight_manager.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// With these numbers a hit that qualifies drops coins 70% of the time, between 5 and 9 of them.
constexpr float kCoinDropChance = 0.7f;
constexpr int kCoinDropBase = 7;
constexpr int kCoinDropRange = 2;

// Negative when the stat has been pushed below its base.
float BuffOf(const IPlayer& fighter, std::string_view stat) {
  return fighter.CurrentStat(stat) - fighter.BaseStat(stat);
}

// Attack and defence are shown in points, luck as a percentage: at an impact of 0.01 per point, 30
// extra points show as 30. Only the upper end is capped, so a loss of luck shows in full.
FightStage::EffectRow BuffsOf(const IPlayer& fighter) {
  return {.attackDelta = BuffOf(fighter, "ATK"),
          .defenceDelta = BuffOf(fighter, "DEF"),
          .luckDelta = std::min(100.0f, BuffOf(fighter, "LCK") * AllPersistentInfo::instance().luckPointImpact * 100)};
}

// Effects are stored with their caster, not with the one who bears them. So this looks through
// both lists: the fighter's own for what hits the caster, and the enemy's for what hits the
// caster's opponent. The counts start at 0, not empty, because the increment dereferences them.
FightStage::EffectRow LastingEffectsOn(IPlayer& fighter, IPlayer& enemy) {
  FightStage::EffectRow row{.dotCount = 0, .hotCount = 0};
  const auto count = [&](IPlayer& caster, TPlayer target) {
    for (const FightActionAndCastable& effect : caster.delayedActions()) {
      const FightAction& action = *effect.action;
      if (action.stat() == "HP" && action.Hits(target)) ++*(action.magnitude < 0 ? row.dotCount : row.hotCount);
    }
  };
  count(fighter, TPlayer::Attacker);
  count(enemy, TPlayer::Defender);
  return row;
}

}  // namespace

// The side is found by address, so `player` must be one of this fight's two fighters; anything
// other than player1 is taken for player 2.
void FightManager::StatChanged(IPlayer& player, std::string_view stat, int statDiffRounded, bool isInstant,
                               bool isSelfCasted) {
  const FightSide side = &player == player1.get() ? FightSide::Player1 : FightSide::Player2;
  if (stat == "HP") {
    stage->SetHealth(side, player.currentHealth(), player.maxHealth());
    // Only a direct blow from the other fighter moves coins. Healing, damage over time and
    // self-inflicted damage just update the health bar.
    const bool wasStruck = statDiffRounded < 0 && isInstant && !isSelfCasted;
    if (!wasStruck) return;
    // A blow to the player destroys the coins; a blow the opponent survives may drop new ones,
    // once the first tutorial fight is finished.
    if (side == FightSide::Player1) {
      DestroyCoins();
    } else if (!player.isDead() &&
               AllPersistentInfo::instance().userInfo->HasFinishedTutorial(TutorialStates::Fight1)) {
      DropCoins();
    }
  } else if (stat == "ATK") {
    // Only the field that changed is filled in here and in the next two branches; the other fields
    // of the row stay unset.
    stage->UpdateEffects(side, {.attackDelta = BuffsOf(player).attackDelta});
  } else if (stat == "DEF") {
    stage->UpdateEffects(side, {.defenceDelta = BuffsOf(player).defenceDelta});
  } else if (stat == "LCK") {
    stage->UpdateEffects(side, {.luckDelta = BuffsOf(player).luckDelta});
  } else if (stat == "CLD") {
    UpdateCooldownMarkers(player);
  } else if (stat == "DSP") {
    // Unlike the branches above, this one refreshes all three buffs of the player and then the
    // lasting effects of both sides, as entries may have gone from either list.
    stage->UpdateEffects(side, BuffsOf(player));
    UpdateHotAndDotIndicators();
  }
}

void FightManager::UpdateBuffIndicators() {
  stage->UpdateEffects(FightSide::Player1, BuffsOf(*player1));
  stage->UpdateEffects(FightSide::Player2, BuffsOf(*player2));
}

// Both rows are recounted together, since one cast can change what either fighter bears.
void FightManager::UpdateHotAndDotIndicators() {
  stage->UpdateEffects(FightSide::Player1, LastingEffectsOn(*player1, *player2));
  stage->UpdateEffects(FightSide::Player2, LastingEffectsOn(*player2, *player1));
}

// Markers exist for the player's side only; a call for the opponent does nothing.
void FightManager::UpdateCooldownMarkers(const IPlayer& player) {
  if (&player == player1.get()) player1->UpdateCooldownMarkersVisual();
}

void FightManager::DropCoins() {
  if (Random::Range(0, 1) > kCoinDropChance) return;
  PlaySound("CoinsDrop");
  stage->DropCoins(kCoinDropBase + Random::Inclusive(-kCoinDropRange, kCoinDropRange));
}

void FightManager::DestroyCoins() { stage->DestroyCoins(); }

}  // namespace fk
