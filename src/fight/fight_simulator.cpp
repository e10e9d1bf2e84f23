/*
 * Plays whole fights frame by frame under the fight manager's own rules, with code making the
 * player's choices. The constructor loads the content into the shared store and wires one fight
 * manager to a silent stage and to an action bar that decides for itself. Each Play then puts two
 * monsters into the store, starts the fight and steps the engine until it has ended.
 * TrainedMonster and the action bar rate abilities by the same two measures, WorthOf and DamageOf,
 * picked by the style. The store is a single shared instance, so a Play overwrites the owned
 * monsters and the chosen enemy it held.
 */
#include "fight/fight_simulator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "fight/action_bar.h"
#include "fight/fight_manager.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "records/ability.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// At 60 frames a second this is about 33 seconds of fight time.
constexpr int kMostFrames = 2000;
// Of the power bar's -1 to 1: as often a little weak as a little strong.
constexpr float kPowerSpread = 0.5f;
// In health: a point of a buff for one turn, and a turn of cooldown.
constexpr float kBuffPointWorth = 0.09f;
constexpr float kCooldownWorth = 4;
// A heal does not bring the end of the fight any nearer.
constexpr float kHealWorth = 0.6f;

// Roughly how much health the cast is worth to a fighter in this state, against one like itself.
float WorthOf(const Ability& ability, float health, float maxHealth) {
  float worth = 0;
  for (const FightAction* action : ability.actions()) {
    if (!action->hasAction()) continue;
    // The total over the duration: -10 for 3 turns counts as -30.
    float gain = action->magnitude * static_cast<float>(action->duration);
    if (action->stat() == "HP") {
      // A share of the current amount means health left for damage, but health missing for a heal:
      // at 80 of 100, a heal of 50 percent gives 10.
      const float current = gain < 0 ? health : maxHealth - health;
      if (action->isPercent) gain *= (action->isFromCurrent ? current : maxHealth) / 100;
      // Healing past the maximum is worth nothing: at 80 of 100 a heal of 30 counts as 20 * 0.6 =
      // 12, and at full health as 0.
      if (gain > 0) gain = std::min(gain, maxHealth - health) * kHealWorth;
    } else if (action->stat() == "CLD") {
      // The sign turns because a longer cooldown hurts whoever gets it: one more turn for the
      // opponent is -4 here and adds 4 once subtracted below.
      gain *= -kCooldownWorth;
    } else {
      // The turn of the cast is spent, so a buff of one's own attack or luck helps one hit fewer.
      if (action->target == TPlayer::Attacker && action->stat() != "DEF") gain -= action->magnitude;
      // A stat is about 15 points.
      gain *= action->isPercent ? 0.15f * kBuffPointWorth : kBuffPointWorth;
    }
    // What harms the opponent helps the caster, so the negative gain of damage adds to the worth.
    // An action that passes both tests cancels out.
    if (action->Hits(TPlayer::Attacker)) worth += gain;
    if (action->Hits(TPlayer::Defender)) worth -= gain;
  }
  return worth;
}

// The health that the cast takes from an opponent with this much, counting every application.
float DamageOf(const Ability& ability, float opponentHealth, float opponentMaxHealth) {
  float damage = 0;
  for (const FightAction* action : ability.actions()) {
    if (!action->hasAction() || action->stat() != "HP" || action->magnitude >= 0) continue;
    if (!action->Hits(TPlayer::Defender)) continue;
    const float base = action->isFromCurrent ? opponentHealth : opponentMaxHealth;
    // The magnitude is negative here, so subtracting it adds damage: -10 percent of 200 over 3
    // turns gives 60.
    damage -=
        (action->isPercent ? action->magnitude * base / 100 : action->magnitude) * static_cast<float>(action->duration);
  }
  return damage;
}

class SimulatedPlayer : public ActionBar {
 public:
  explicit SimulatedPlayer(FightSimulator::Style style) : style_(style) {}

  void InitializeScreen(IPlayer& user) override { fighter_ = user; }

  void StartUserActionSelect() override {
    const RecordList<Ability> ready = fighter_->ReadyAbilities();
    const IPlayer& opponent = *fight->player2;
    // On a tie the first in slot order wins. With nothing ready this is the end iterator, so the
    // checks for empty below must come before it is dereferenced.
    const auto best = std::ranges::max_element(ready, {}, [&](const auto& ability) {
      return style_ == FightSimulator::Style::Plain
                 ? DamageOf(*ability, opponent.currentHealth(), opponent.maxHealth())
                 : WorthOf(*ability, fighter_->currentHealth(), fighter_->maxHealth());
    });
    userActionType = ready.empty() ? TurnAction::Skip : TurnAction::Ability;
    userAction = ready.empty() ? -1 : (*best)->id;
    userPower = Random::Range(-kPowerSpread, kPowerSpread);
  }

  Ref<FightManager> fight;

 private:
  const FightSimulator::Style style_;
  Ref<IPlayer> fighter_;
};

// The empty override means that the end of a fight sets nothing further going.
class FightWithoutRewards : public FightManager {
  void StartAfterFightActions() override {}
};

template <class T>
struct ContentList {
  void MapJson(JsonMapper& json) { JSON_MEMBERS(json, items); }
  RecordList<T> items;
};

template <class T>
RecordList<T> ReadContent(const std::filesystem::path& file, RecordMap<T>& byId) {
  const RecordList<T> items = FromJson<ContentList<T>>(ReadFile(file).value()).items;
  // A repeated id replaces the earlier record in the map, while the returned list keeps both.
  for (const auto& item : items) byId.insert_or_assign(item->id, item);
  return items;
}

}  // namespace

FightSimulator::FightSimulator(const std::filesystem::path& contentFolder, Style style) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  ReadContent(contentFolder / "abilities.json", store.allAbilities);
  store.allMonsters_list = ReadContent(contentFolder / "monsters.json", store.allMonsters);
  store.allItemCookies_list = ReadContent(contentFolder / "cookies.json", store.allItemCookies);
  store.userInfo->FinishTutorial(TutorialStates::Fight1);
  store.userInfo->FinishTutorial(TutorialStates::Fight2);
  AllPersistentInfo::SetUserDataStatus(AllPersistentInfo::UserDataStatus::MayBeOutdated);

  SceneObject& object = NewObject("SimulatedFight");
  fight_ = object.Add<FightWithoutRewards>();
  // The plain base stage is enough: its routines are empty, so the fight has no animation to wait
  // for.
  fight_->stage = object.Add<FightStage>();
  SimulatedPlayer& player = object.Add<SimulatedPlayer>(style);
  player.fight = fight_;
  fight_->actionBar = player;
}

// Picks from the catalogue in the store, so a simulator must have been constructed first; with an
// empty catalogue the monster keeps the abilities it starts with.
std::shared_ptr<OwnedMonster> FightSimulator::TrainedMonster(int monsterId, int level, Style style) {
  const auto monster = std::make_shared<OwnedMonster>();
  monster->SetMonsterId(monsterId);
  monster->experience = protocol::OpponentExperience(level);
  int* const stats[] = {&monster->attack, &monster->defence, &monster->luck};
  // Level 6 has 5 points to give: 2 to attack, 2 to defence and 1 to luck. Level 1 has none.
  for (int point = 0; point < level - 1; ++point) ++*stats[point % 3];

  // One ability for every turn, and two with a cooldown. An owner changes one only for a clear gain.
  const auto& catalogue = AllPersistentInfo::instance().allAbilities;
  const auto maxHealth = static_cast<float>(monster->maxHealth());
  const auto worth = [&](int id) {
    const Ability& ability = *catalogue.at(id);
    // Half health lets heals count, which WorthOf would rate at nothing for a fighter at full
    // health.
    return style == Style::Plain ? DamageOf(ability, maxHealth, maxHealth) : WorthOf(ability, maxHealth / 2, maxHealth);
  };
  constexpr float kClearGain = 1.1f;
  std::array ids{monster->ability1FinalId(), monster->ability2FinalId(), monster->ability3FinalId()};
  for (const auto& [id, ability] : catalogue) {
    if (ability->AvailableFromLevelAccordingToMonsterType(monster->baseMonster()->type) > level) continue;
    // The first slot is for abilities without a cooldown; the others challenge the weaker of the
    // second and third.
    int& weakest = ability->CD == 0 ? ids[0] : worth(ids[1]) < worth(ids[2]) ? ids[1] : ids[2];
    // Against a worth of 20, 21 is not enough but 23 is. The count keeps one ability out of two
    // slots.
    if (worth(id) > worth(weakest) * kClearGain && std::ranges::count(ids, id) == 0) weakest = id;
  }
  monster->ability1 = ids[0];
  monster->ability2 = ids[1];
  monster->ability3 = ids[2];
  return monster;
}

FightSimulator::Result FightSimulator::Play(const std::shared_ptr<OwnedMonster>& monster,
                                            const std::shared_ptr<OwnedMonster>& opponent) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  monster->currentHealth = monster->maxHealth();
  store.userOwnedMonsters_list = {monster};
  store.chosenEnemyMonster = opponent;

  fight_->InitializeFight();
  for (int frame = 0; fight_->fightSubState != FightManager::FightStateEnum::Ended; ++frame) {
    if (frame == kMostFrames) throw std::runtime_error("the fight does not end");
    Engine::Step(kFrameSeconds);
  }
  // Taken before the fight is unloaded. Halving rounds up if the player started and down if not: a
  // whichTurnX2 of 5 gives 3 or 2.
  const Result result{!fight_->player1->isDead(), (fight_->whichTurnX2 + (store.whoStarts == 1 ? 1 : 0)) / 2};
  fight_->UnloadFight();
  return result;
}

FightSimulator::Result FightSimulator::PlayQuickFight(const std::shared_ptr<OwnedMonster>& monster) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.userInfo->maxMonsterLevel = monster->level();
  return Play(monster, store.GenerateRandomMonster(monster->level()));
}

}  // namespace fk
