// The calls about the player's monsters. Hiring one is a purchase (purchases.cpp).
#include <cmath>

#include "protocol/formulas.h"
#include "server/endpoint.h"

namespace fk::server {
namespace {

using protocol::HashText;

struct DiscoveredMonster {
  int monsterId;

  std::string ToString() const { return HashText(monsterId); }
};
BOOST_DESCRIBE_STRUCT(DiscoveredMonster, (), (monsterId))

struct FirstMonster {
  int Item1;
  std::optional<std::string> Item2;

  std::string ToString() const { return protocol::TupleText(Item1, Item2); }
};
BOOST_DESCRIBE_STRUCT(FirstMonster, (), (Item1, Item2))

struct OwnedMonsterUpdate {
  int monsterId;
  // The experience is an increment, while the three stats are new totals. An absent field leaves
  // the monster's own value as it is.
  std::optional<int> addExperience, attack, defence, luck;
  std::optional<std::string> displayName;
  std::optional<int> ability1, ability2, ability3, companionId;
  std::optional<float> currentHealth;
  std::optional<IsoTime> currentHealthSetTime;

  std::array<std::optional<int>, 3> Abilities() const { return {ability1, ability2, ability3}; }
  std::string ToString() const {
    return HashText(monsterId, addExperience, attack, defence, luck, displayName, ability1, ability2, ability3,
                    companionId, currentHealth);
  }
};
BOOST_DESCRIBE_STRUCT(OwnedMonsterUpdate, (),
                      (monsterId, addExperience, attack, defence, luck, displayName, ability1, ability2, ability3,
                       companionId, currentHealth, currentHealthSetTime))

void RequireSoundUpdate(const Content& content, const OwnedMonsterUpdate& update) {
  // Summed in 64 bits, because valid stats can exceed an int together: 2,000,000,000 twice makes
  // 4,000,000,000, which is then rejected instead of overflowing.
  std::int64_t points = 0;
  for (const auto& stat : {update.attack, update.defence, update.luck}) {
    Require(stat.value_or(0) >= 0, "a stat is negative");
    points += stat.value_or(0);
  }
  Require(std::in_range<int>(points), "the stats are too large");
  Require(update.addExperience.value_or(0) >= 0, "the experience is negative");
  // A NaN compares false with both bounds, so the clamp in SetHealth would let it through.
  Require(std::isfinite(update.currentHealth.value_or(0)), "the health is not finite");
  RequireFittingName(update.displayName);
  for (const auto& id : update.Abilities()) {
    // BuyAbilities dereferences the result of the same lookup without a test, so it must run after
    // this check.
    if (id) Known(content.abilities.Find(*id));
  }
}

void AddExperience(UserInfo& info, OwnedMonster& monster, int experience) {
  Require(std::in_range<int>(std::int64_t{monster.experience} + experience), "the experience would be too large");
  monster.experience += experience;
  info.totalUserXp += experience;
  info.maxMonsterLevel = std::max(info.maxMonsterLevel, protocol::GetLevelFromXp(monster.experience));
}

// Absent stats keep their values, and all three together must fit the points earned, one for each
// level above the first. Level 5 gives 4 points: 2, 1 and 1 pass, but 2, 2 and 1 are refused.
void SetStats(OwnedMonster& monster, const OwnedMonsterUpdate& update) {
  if (!update.attack && !update.defence && !update.luck) return;
  monster.attack = update.attack.value_or(monster.attack);
  monster.defence = update.defence.value_or(monster.defence);
  monster.luck = update.luck.value_or(monster.luck);
  const int earnedPoints = protocol::GetLevelFromXp(monster.experience) - 1;
  if (std::int64_t{monster.attack} + monster.defence + monster.luck > earnedPoints) throw Refusal{"invalid stats"};
}

// Fills the slots in order, then pays the species' price once for each ability bought. Each slot
// is written before the next is tested, so the later tests see what this update has already
// placed.
void BuyAbilities(Call& call, const Monster& species, OwnedMonster& monster, const OwnedMonsterUpdate& update) {
  const std::array slots{&monster.ability1, &monster.ability2, &monster.ability3};
  const auto isInUse = [&](int id) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
      // Compares the ability in effect, the slot's default taken into account, not just the stored
      // id. With 4, 5 and 6 in effect, asking for 5 alone is refused in every slot, its own
      // included.
      if (protocol::FinalAbilityId(*slots[slot], species.DefaultAbilities()[slot]) == id) return true;
    }
    return false;
  };

  int bought = 0;
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    const std::optional<int> id = update.Abilities()[slot];
    if (!id) continue;
    const Ability& ability = *call.content.abilities.Find(*id);
    if (protocol::AbilityUnlockLevel(ability.availableFromLevel, ability.type, species.type) >
        protocol::GetLevelFromXp(monster.experience)) {
      throw Refusal{"locked"};
    }
    if (isInUse(*id)) throw Refusal{"already used"};
    *slots[slot] = *id;
    ++bought;
  }
  // An ability costs what the monster does, which is priced in one currency only.
  for (; bought > 0; --bought) call.account.Pay(species.Price());
}

// Reports can overtake one another, so an older one must not undo a newer one. A time ahead of this clock counts as
// now: it comes from a device whose clock stood ahead, and kept, it would refuse every report once that clock is right.
void SetHealth(const Monster& species, OwnedMonster& monster, double health, IsoTime time, Ticks now) {
  time.ticks = std::min(time.ticks, now);
  // A held time ahead of now gives way to any report. With now at 100 and 150 held, a report of 90
  // is taken; with 95 held, it is dropped. Equal times overwrite.
  const bool heldIsAhead = monster.currentHealthSetTime.ticks > now;
  if (!heldIsAhead && time.ticks < monster.currentHealthSetTime.ticks) return;
  const int maxHealth = protocol::MaxHealth(species.health, species.healthIncrease, monster.experience);
  monster.currentHealth = std::clamp<double>(health, 0, maxHealth);
  monster.currentHealthSetTime = time;
}

// Checks the values sent before changing anything, then applies them in an order that matters:
// experience first, so that a level gained in this call already counts for the stat points, the
// ability unlocks and the maximum health.
Payload UpdateUserOwnedMonster(Call& call, const OwnedMonsterUpdate& update) {
  const Monster& species = Known(call.content.monsters.Find(update.monsterId));
  RequireSoundUpdate(call.content, update);
  OwnedMonster* monster = call.account.FindMonster(species.id);
  if (!monster) throw Refusal{"not owned"};

  AddExperience(call.account.info, *monster, update.addExperience.value_or(0));
  SetStats(*monster, update);
  BuyAbilities(call, species, *monster, update);
  if (update.displayName) monster->displayName = *update.displayName;
  if (update.currentHealth) {
    // A health without a time counts as measured now; a time without a health is ignored.
    SetHealth(species, *monster, *update.currentHealth, update.currentHealthSetTime.value_or(IsoTime{call.now}),
              call.now);
  }
  return Ok();
}

Payload AddFirstUserOwnedMonster(Call& call, const FirstMonster& request) {
  const auto& [id, name] = request;
  Require(std::ranges::count(kStarterIds, id) > 0, "not a starter");
  OwnedMonster monster = NewMonster(call, *call.content.monsters.Find(id), name);
  // Tested before the refusal below, so that a repeated request for the same starter succeeds and
  // adds nothing.
  if (call.account.FindMonster(id)) return Ok();
  if (!call.account.monsters.empty()) throw Refusal{"already owned"};
  call.account.monsters.push_back(std::move(monster));
  return Ok();
}

Payload RemoveUserOwnedMonster(Call& call, int id) {
  Known(call.content.monsters.Find(id));
  auto& monsters = call.account.monsters;
  const bool wasOwned = std::erase_if(monsters, [id](const OwnedMonster& monster) { return monster.monsterId == id; });
  // Empty after the erase means that it was the last one. Removing a known monster that is not
  // owned succeeds.
  if (wasOwned && monsters.empty()) throw Refusal{"last monster"};
  return Ok();
}

Payload AddUserDiscoveredMonster(Call& call, const DiscoveredMonster& request) {
  call.account.Discover(Known(call.content.monsters.Find(request.monsterId)).id);
  return Ok();
}

Payload AddSlots(Call& call, int count) {
  Require(count >= 1, "the count must be 1 or more");
  // Subtracts, because adding a huge count to the slots could overflow. If the limit were 10, an
  // account with 8 could add 2 but not 3.
  if (count > protocol::kMaxMonsterSlots - call.account.info.monsterSlots) throw Refusal{"not available"};
  call.account.info.monsterSlots += count;
  return Ok();
}

}  // namespace

// Outside the unnamed namespace because HireMonster in purchases.cpp calls it too. A missing name
// becomes an empty one.
OwnedMonster NewMonster(const Call& call, const Monster& species, const std::optional<std::string>& name) {
  RequireFittingName(name);
  return OwnedMonster::Create(species, name.value_or(""), 0, call.now);
}

std::vector<Endpoint> MonsterEndpoints() {
  // Only the update is WithCurrencies, as it alone pays here, through BuyAbilities.
  return {{"User/AddFirstUserOwnedMonster", EndpointKind::Plain, AddFirstUserOwnedMonster},
          {"User/UpdateUserOwnedMonster", EndpointKind::WithCurrencies, UpdateUserOwnedMonster},
          {"User/RemoveUserOwnedMonster", EndpointKind::Plain, RemoveUserOwnedMonster},
          {"User/AddUserDiscoveredMonster", EndpointKind::Plain, AddUserDiscoveredMonster},
          {"User/AddSlots", EndpointKind::Plain, AddSlots}};
}

}  // namespace fk::server
