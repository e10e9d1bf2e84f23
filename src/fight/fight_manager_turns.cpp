// The turn loop.

#include <algorithm>

#include "core/loading_screen_manager.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "fight/fight_manager.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "platform/analytics.h"
#include "records/ability.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"

namespace fk {
namespace {

constexpr float kCriticalHit = 2;
// The very first fight opens with a strong hit, and ends with the player's third cast.
constexpr float kFirstFightOpening = 2.2f;
constexpr float kFirstFightFinisher = 100;
constexpr int kFirstFightLastHalfTurn = 5;

bool IsFirstFight() { return !AllPersistentInfo::instance().userInfo->HasFinishedTutorial(TutorialStates::Fight1); }

// In such a fight the player always starts, and AdjustForTutorial overrides parts of both sides'
// choices.
bool IsTutorialFight() {
  return IsFirstFight() ||
         TutorialManager::NextState(AllPersistentInfo::instance().userInfo->tutorialProgress, TutorialStates::Fight2);
}

// A buff loses a turn at the start of each half-turn of its caster, whoever bears it.
void CountDownBuffs(IPlayer& bearer, TPlayer castedWhenPlayerWas) {
  // `castedWhenPlayerWas` is the bearer's role at the time of the cast. The && protects the other
  // caster's buffs from being shortened. A buff with duration 1 goes at this countdown; one with 3
  // survives two and goes at the third.
  std::erase_if(bearer.activeBuffs(), [&](const FightActionAndCastable& buff) {
    return buff.castedWhenPlayerWas == castedWhenPlayerWas && --buff.action->duration < 1;
  });
}

void RecordStartingHealth(const IPlayer& fighter, ChallengePlayerActionInfo& info) {
  info.lifeOnStart = fighter.currentHealth();
  info.maxLifeOnStart = fighter.maxHealth();
}

}  // namespace

// Passed by value into the routines, so the shared pointers keep both fighters alive while a
// routine is suspended. `attackerInfo` refers into challengeFightActions, which must not be
// replaced as a whole in the meantime.
struct FightManager::HalfTurn {
  std::shared_ptr<IPlayer> attacker;
  std::shared_ptr<IPlayer> defender;
  ChallengePlayerActionInfo& attackerInfo;
};

// Runs the whole fight as one routine: choose the starter, show the countdown, loop over
// half-turns until someone dies, then hand over to the after-fight sequence.
Routine FightManager::StartFight() {
  fightStartTime = Time::game();
  RecordProgression(Analytics::Progression::Start);

  const OwnedMonster& own = *player1->monster();
  const OwnedMonster& enemy = *player2->monster();
  // Decided before the countdown is built, because the wheel's stopping point is computed from it
  // and must agree.
  whichPlayerNow = IsTutorialFight() ? 1 : ChooseWhoStarts(own, enemy);
  const FightStage::Countdown countdown{.player1Luck = static_cast<int>(player1->BaseStat("LCK")),
                                        .player2Luck = static_cast<int>(player2->BaseStat("LCK")),
                                        .whoStarts = whichPlayerNow,
                                        .probabilityToStart = ProbabilityToStart(own, enemy),
                                        .luckRollStopValue = LuckRollEndValue(own, enemy, whichPlayerNow)};
  AllPersistentInfo::instance().whoStarts = countdown.whoStarts;
  AllPersistentInfo::instance().luckRollStopValue = countdown.luckRollStopValue;
  someoneDied = false;
  whichTurnX2 = 1;
  stage->Enter();
  // The stage gets one frame after entering before the loading screen is taken away.
  co_await NextFrame();

  if (LoadingScreenManager::instance().visible()) LoadingScreenManager::instance().HideLoadingScreen(false);
  fightSubState = FightStateEnum::PreFight;
  co_await stage->PlayCountdown(countdown);

  challengeFightActions.fightStartTime = WallClock::LocalNow();
  // Taken after the countdown and before the first half-turn, so the report holds health that no
  // action of this fight has touched.
  RecordStartingHealth(*player1, challengeFightActions.player1Info);
  RecordStartingHealth(*player2, challengeFightActions.player2Info);
  fightSubState = FightStateEnum::Fighting;
  for (;; ++whichTurnX2) {
    co_await PlayHalfTurn();
    // Leaves before the swap and the increment, so whichPlayerNow and whichTurnX2 still describe
    // the half-turn in which someone died.
    if (someoneDied) break;
    whichPlayerNow = whichPlayerNow == 1 ? 2 : 1;
  }

  // Set before the sequence starts: from here on the back button leaves for the menu and no longer
  // pauses.
  fightSubState = FightStateEnum::Ended;
  challengeFightActions.fightEndTime = WallClock::LocalNow();
  StartAfterFightActions();
}

// One fighter's half-turn, in a fixed order: its buffs count down, its lasting effects strike, it
// chooses, its cooldowns drop, it casts. Death from a lasting effect ends the half-turn before any
// choice is asked for.
Routine FightManager::PlayHalfTurn() {
  const HalfTurn turn = whichPlayerNow == 1 ? HalfTurn{player1, player2, challengeFightActions.player1Info}
                                            : HalfTurn{player2, player1, challengeFightActions.player2Info};
  challengeFightActions.turnCount = whichTurnX2;
  // Together the two calls cover every buff the current attacker has cast: those on itself, where
  // the bearer was the attacker, and those on its opponent, where the bearer was the defender.
  CountDownBuffs(*turn.attacker, TPlayer::Attacker);
  CountDownBuffs(*turn.defender, TPlayer::Defender);
  UpdateBuffIndicators();

  co_await ApplyDelayedActions(turn);
  UpdateHotAndDotIndicators();
  if (someoneDied) co_return;

  TurnChoice choice;
  co_await turn.attacker->DecideWhatToDo([&choice](const TurnChoice& made) { choice = made; }, turn.defender);
  float critRate = 1;
  AdjustForTutorial(choice, critRate);

  // The loop copies each Slot, yet the decrement reaches the fighter's own counter, because
  // `cooldown` is a reference. It runs before SelectCastable, so an ability that stood at 1 during
  // the choice passes the readiness check there. A cooldown of 2 set by a cast thus blocks just
  // the caster's next half-turn.
  for (const IPlayer::Slot slot : turn.attacker->slots()) {
    if (slot.cooldown > 0) --slot.cooldown;
  }
  UpdateCooldownMarkers(*turn.attacker);

  const std::shared_ptr<const ICastableInFight> castable = SelectCastable(turn, choice, critRate);
  // With nothing to cast the half-turn simply passes, cooldowns already lowered.
  if (!castable) co_return;
  co_await Cast(turn, castable, choice.powerValue, critRate);
  if (!someoneDied) UpdateHotAndDotIndicators();
}

// All stats are applied first without a pause, and only then is everything played back, so the
// visuals can't interleave with changes to the list.
Routine FightManager::ApplyDelayedActions(HalfTurn turn) {
  IPlayer::Effects& pending = turn.attacker->delayedActions();
  IPlayer::Effects applyVisual;
  // Over a snapshot, because a dispel takes entries out of the list, perhaps its own.
  for (const FightActionAndCastable& effect : IPlayer::Effects(pending)) {
    // Entries are matched by the identity of their action, not by content, so two equal effects
    // from separate casts stay distinct.
    const auto isThis = [&](const FightActionAndCastable& other) { return other.action == effect.action; };
    // An effect that an earlier one in this pass has removed must not strike any more.
    if (std::ranges::none_of(pending, isThis)) continue;
    applyVisual.push_back(effect);
    // The rate is fixed at 1, so lasting effects never hit critically, even when the cast that
    // left them did. False means the effect is used up and leaves the list.
    if (!effect.action->ApplyStats(*turn.attacker, *turn.defender, 1, effect.userAchievedRange, effect.castable,
                                   turn.attackerInfo)) {
      std::erase_if(pending, isThis);
    }
    // Effects after the deadly one are neither applied nor shown; the deadly one is already in
    // applyVisual and still gets played.
    if (CheckForDeath()) break;
  }
  for (const FightActionAndCastable& effect : applyVisual) {
    co_await stage->PlayAction({effect.action, turn.attacker, turn.defender, effect.castable, 1, /*isInstant=*/false});
  }
}

// Setting criticalChanceValue to 1 makes the luck test in SelectCastable fail as long as luck
// times impact is not above 1. That matters for the player too: a passed test would overwrite the
// rate chosen here with the ordinary critical one.
void FightManager::AdjustForTutorial(TurnChoice& choice, float& critRate) const {
  if (!IsTutorialFight()) return;
  if (whichPlayerNow == 2) {
    choice.powerValue = -1;
    choice.criticalChanceValue = 1;
  } else if (IsFirstFight()) {
    choice.criticalChanceValue = 1;
    if (whichTurnX2 == 1) critRate = kFirstFightOpening;
    // The player starts, so its casts fall on half-turns 1, 3 and 5, and the fifth is its third.
    if (whichTurnX2 == kFirstFightLastHalfTurn) critRate = kFirstFightFinisher;
  }
}

// Turns a choice into something to cast, or null to pass. It also does the bookkeeping: usage
// counts, the cooldown and, for abilities, the critical roll.
std::shared_ptr<const ICastableInFight> FightManager::SelectCastable(const HalfTurn& turn, const TurnChoice& choice,
                                                                     float& critRate) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  ChallengePlayerActionInfo& info = turn.attackerInfo;
  const int id = choice.actionValue;
  if (id < 1) return nullptr;
  // A cookie returns before the luck test, so it keeps the rate the caller passed in.
  if (choice.actionType == TurnAction::Cookie) {
    ++info.cookiesUsed[id];
    return store.allItemCookies.Find(id);
  }
  if (choice.actionType != TurnAction::Ability) return nullptr;

  const auto slots = turn.attacker->slots();
  const std::shared_ptr<Ability> ability = store.allAbilities.Find(id);
  if (!ability ||
      std::ranges::none_of(slots, [&](IPlayer::Slot slot) { return slot.id == id && slot.cooldown == 0; })) {
    LogWarning("Can't cast ability: {} [player: {}]", id, turn.attacker->monster()->displayName());
    return nullptr;
  }

  // Of two slots with the same ability the first takes the cooldown, whichever of them was ready.
  const auto first = std::ranges::find_if(slots, [&](IPlayer::Slot slot) { return slot.id == id; });
  first->cooldown = ability->CD;
  int* const castAmounts[] = {&info.ability1CastAmount, &info.ability2CastAmount, &info.ability3CastAmount};
  // The position in the slot list picks the counter, so a fighter may have no more than three
  // slots.
  ++*castAmounts[first - slots.begin()];
  UpdateCooldownMarkers(*turn.attacker);
  // At 30 luck and an impact of 0.01 the threshold is 0.3: a roll of 0.2 is critical, one of 0.3
  // is not.
  if (choice.criticalChanceValue < turn.attacker->currentLuck() * store.luckPointImpact) critRate = kCriticalHit;
  return ability;
}

// Applies every stat change before the first co_await and plays the results afterwards. The
// arguments are taken by value because the routine outlives the call that created it.
Routine FightManager::Cast(HalfTurn turn, std::shared_ptr<const ICastableInFight> castable, float power,
                           float critRate) {
  const auto keep = [&](std::shared_ptr<FightAction> action) {
    turn.attacker->delayedActions().push_back({std::move(action), castable, power, TPlayer::Attacker});
  };
  const auto applyNow = [&](const FightAction& definition) {
    // Durations are counted down on the action itself, so each cast needs its own clone; otherwise
    // the shared definition would wear out.
    const auto action = std::make_shared<FightAction>(definition.Clone());
    if (action->ApplyStats(*turn.attacker, *turn.defender, critRate, power, castable, turn.attackerInfo)) keep(action);
    CheckForDeath();
    return FightStage::Playback{action, turn.attacker, turn.defender, castable, critRate, /*isInstant=*/true};
  };
  // Only queues the effect; it first strikes in ApplyDelayedActions, at the caster's next
  // half-turn. Definitions without a stat or a duration are placeholders and add nothing.
  const auto applyLater = [&](const FightAction& definition) {
    if (definition.stat().empty() || definition.stat() == "-" || definition.duration < 1) return;
    keep(std::make_shared<FightAction>(definition.Clone()));
  };

  const FightStage::Playback first = applyNow(castable->action1_instant);
  std::optional<FightStage::Playback> second;
  // A death from the first action cancels the rest of the cast, and `second` stays empty, so only
  // the first is played.
  if (!someoneDied) {
    applyLater(castable->action1_delayed);
    second = applyNow(castable->action2_instant);
    applyLater(castable->action2_delayed);
  }

  if (!castable->action1_instant.hasAction() && !castable->action2_instant.hasAction()) {
    co_await stage->PlayCastWithNoEffect(first);
  }
  co_await stage->PlayAction(first);
  if (second) co_await stage->PlayAction(*second);
}

// Looks at both fighters, since an action can also kill its own caster.
bool FightManager::CheckForDeath() {
  someoneDied = player1->isDead() || player2->isDead();
  return someoneDied;
}

}  // namespace fk
