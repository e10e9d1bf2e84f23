/*
 * Picks what the computer opponent does in a half-turn. DecideWhatToDo waits a frame, hands the
 * result of Decide to the callback and then counts the decision. Decide works down a list of
 * priorities over the abilities that are ready, and falls back on cookies or a skip when there are
 * none. EatCookie takes the cookie out of the list at once, so a call to it commits the fighter:
 * whatever it yields has to be the choice that Decide returns.
 */
#include "fight/player_ai_stupid.h"

#include <algorithm>

#include "engine/random.h"
#include "records/ability.h"
#include "records/item.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using namespace ICastableInFightHelpers;
using Abilities = RecordList<Ability>;

constexpr float kWeakestStrength = -0.2f;
constexpr int kOpeningTurns = 2;
constexpr float kOpeningChance = 0.4f;
constexpr float kHealChance = 0.9f;
// Shares of the maximum health.
constexpr float kHurt = 0.3f;
constexpr float kNearlyDead = 0.1f;

bool IsBelow(const IPlayer& fighter, float share) { return fighter.currentHealth() < share * fighter.maxHealth(); }

// Not when the enemy is about as close to defeat: then a hit is worth more.
bool WantsToHeal(const IPlayer& fighter, const IPlayer& enemy) {
  // With maxima of 100, a fighter at 25 heals against an enemy at 40, but not against one at 20.
  // At 8 it heals against 20 too, by the second test, but not against 5.
  return (IsBelow(fighter, kHurt) && enemy.currentHealth() > kHurt * enemy.maxHealth()) ||
         (IsBelow(fighter, kNearlyDead) && !IsBelow(enemy, kNearlyDead));
}

Abilities Those(Abilities abilities, bool (*test)(const ICastableInFight&)) {
  std::erase_if(abilities, [&](const auto& ability) { return !test(*ability); });
  return abilities;
}

}  // namespace

PlayerAI_Stupid::PlayerAI_Stupid(std::shared_ptr<OwnedMonster> monster, Cookies userOwnedItemCookies, int turnId)
    : PlayerGeneral(std::move(monster), turnId),
      ownedItemCookies_(std::make_shared<Cookies>(std::move(userOwnedItemCookies))) {
  SetCurrentHealth(maxHealth());
}

Routine PlayerAI_Stupid::DecideWhatToDo(OnChoice chosenActionCallback, std::shared_ptr<const IPlayer> enemy) {
  co_await NextFrame();
  chosenActionCallback(Decide(*enemy));
  // Counted after the callback, so Decide sees the number of the decision that it is making.
  ++turnId_;
}

TurnChoice PlayerAI_Stupid::Decide(const IPlayer& enemy) {
  const float strength = Random::Range(kWeakestStrength, 1);
  const float criticalRateRoll = Random::Range(0, 1);
  const auto castOneOf = [&](const Abilities& abilities) {
    // The upper bound is left out, so the index stays in range; the list must not be empty.
    const int id = abilities[Random::Exclusive(0, static_cast<int>(abilities.size()))]->id;
    return TurnChoice{TurnAction::Ability, id, strength, criticalRateRoll};
  };

  const Abilities ready = ReadyAbilities();
  if (ready.empty()) {
    std::optional<TurnChoice> cookie;
    if (IsBelow(*this, kHurt)) cookie = EatCookie(HasHeal);
    // Empty slots hold the largest int and do not lower this. At a minimum of 1 an ability is one
    // half-turn away, and no cookie is spent on the cooldown.
    const int minimumCooldown = std::min({ability1_cd, ability2_cd, ability3_cd});
    if (!cookie && minimumCooldown > 1) cookie = EatCookie(HasSelfCooldownReduction);
    return cookie.value_or(TurnChoice{TurnAction::Skip, -1, 0, criticalRateRoll});
  }
  if (ready.size() == 1) return castOneOf(ready);

  const Abilities buffs = Those(ready, HasBufDebuf);
  if (turnId_ <= kOpeningTurns && !buffs.empty() && Random::Range(0, 1) < kOpeningChance) return castOneOf(buffs);

  if (WantsToHeal(*this, enemy)) {
    const Abilities heals = Those(ready, HasHeal);
    if (heals.empty()) {
      if (const auto cookie = EatCookie(HasHeal)) return *cookie;
    } else if (Random::Range(0, 1) < kHealChance) {
      return castOneOf(heals);
    }
  }

  const Abilities hits = Those(ready, HasDamage);
  return castOneOf(hits.empty() ? ready : hits);
}

std::optional<TurnChoice> PlayerAI_Stupid::EatCookie(bool (*test)(const ICastableInFight&)) {
  Cookies& cookies = *ownedItemCookies_;
  const auto found = std::find_if(cookies.rbegin(), cookies.rend(),
                                  [&](const auto& cookie) { return cookie->baseItem() && test(*cookie->baseItem()); });
  if (found == cookies.rend()) return std::nullopt;
  const int id = (*found)->itemId();
  // The base of the next reverse iterator points at the found cookie itself; found.base() would be
  // the element after it. The id is read first, since erasing may release the record.
  if (--(*found)->count < 1) cookies.erase(std::next(found).base());
  return TurnChoice{TurnAction::Cookie, id, 0, 1};
}

}  // namespace fk
