/*
 * Creates, names and heals owned monsters, and gives them and their updates a JSON form and a hash
 * text. Health is stored with the moment at which it was set; HealthRegen works out the healing
 * since then only when it is called, and moves that moment on to the present. Set times are in
 * device UTC, whereas a drink's end arrives in server time and is converted through timeDelta.
 * Maximum health, default abilities and the default name come from the linked catalogue monster,
 * each with a fallback while there is none.
 */
#include "records/owned_monster.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/json.h"
#include "engine/random.h"
#include "engine/text.h"
#include "protocol/hash_text.h"
#include "records/date_helper.h"
#include "records/item.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

constexpr float kTiredHealthShare = 0.25f;

// The member pointer tells which slot's default to read, so the three getters share one rule.
int FinalAbilityId(int chosenId, const Monster* base, int Monster::* defaultId) {
  return protocol::FinalAbilityId(chosenId, base ? base->*defaultId : -1);
}

// Takes a span, not a moment: a float holds about seven digits, too few for absolute ticks, so
// subtract first.
float SecondsIn(Ticks span) { return static_cast<float>(ToSeconds(span)); }

}  // namespace

// Since the set time does not move back, a time read into a fresh object is raised to one day ago
// if it is older: saved three days ago, it counts as one day of healing.
OwnedMonster::OwnedMonster(std::optional<std::string> deviceId)
    : UserStorageEntity(std::move(deviceId)), currentHealthSetTime_(WallClock::UtcNow().AddDays(-1)) {}

std::shared_ptr<OwnedMonster> OwnedMonster::GetRandomStatsOwnedMonster(int needMonsterId, int needLevel,
                                                                       std::string needName) {
  auto monster = std::make_shared<OwnedMonster>();
  monster->SetMonsterId(needMonsterId);
  monster->SetDisplayName(std::move(needName));
  monster->experience = protocol::OpponentExperience(needLevel);
  int* const stats[] = {&monster->attack, &monster->defence, &monster->luck};
  // Each point goes to one of the three stats at random, so for level 5 they add up to 5, perhaps
  // as 2, 2 and 1.
  for (int point = 0; point < needLevel; ++point) ++*stats[Random::Exclusive(0, std::size(stats))];
  return monster;
}

std::string OwnedMonster::displayName() const {
  if (!displayName_.empty() || !baseMonster()) return displayName_;
  return Translate("NEW_MONSTER_NAME", baseMonster()->name);
}

int OwnedMonster::ability1FinalId() const { return FinalAbilityId(ability1, baseMonster().get(), &Monster::ability1); }

int OwnedMonster::ability2FinalId() const { return FinalAbilityId(ability2, baseMonster().get(), &Monster::ability2); }

int OwnedMonster::ability3FinalId() const { return FinalAbilityId(ability3, baseMonster().get(), &Monster::ability3); }

int OwnedMonster::maxHealth() const {
  const auto& base = baseMonster();
  return base ? protocol::MaxHealth(base->health, base->healthIncrease, experience) : 0;
}

// With a maximum of 200, a monster is tired at 50 or below. Without a base monster the limit is 0.
bool OwnedMonster::isTired() const { return currentHealth <= static_cast<float>(maxHealth()) * kTiredHealthShare; }

// A held time ahead of the clock was set while the clock was ahead, and counts as now: kept, it would take any later
// change back, and the monster would heal again only once the clock had caught up with it.
void OwnedMonster::SetCurrentHealthSetTime(const DateTime& time) {
  currentHealthSetTime_ = std::max(std::min(currentHealthSetTime_, WallClock::UtcNow()), time);
}

bool OwnedMonster::HealthRegen(bool sendToBackend) {
  const double fullHealth = maxHealth();
  // Leaves the set time alone as well. The negated test also stops on NaN, which would fail every
  // comparison.
  if (!(currentHealth < fullHealth)) return false;

  const DateTime now = WallClock::UtcNow();
  // Must come before HealthRegainedBy, which measures from this time: a moment ahead of the clock
  // would make the elapsed span negative.
  currentHealthSetTime_ = std::min(currentHealthSetTime_, now);
  currentHealth = std::max(0.0, std::min(fullHealth, currentHealth + HealthRegainedBy(now.ticks)));
  // Must come after the healing is added, or the elapsed span would be zero. The same now serves
  // both steps, so no time is lost or counted twice between them.
  SetCurrentHealthSetTime(now);
  if (sendToBackend) {
    AllPersistentInfo::instance().UpdateUserOwnedMonster({.monsterId = monsterId(),
                                                          .currentHealth = static_cast<float>(currentHealth),
                                                          .currentHealthSetTime = currentHealthSetTime_});
  }
  return true;
}

float OwnedMonster::HealthRegainedBy(Ticks now) const {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const Ticks since = currentHealthSetTime_.ticks;
  const float elapsed = SecondsIn(now - since);
  const float rate = store.restoreHealthPerSecond;

  const int drinkId = store.userInfo->activeDrinkId;
  // Server time minus the delta is device time: with the server 5 minutes ahead, an end at 12:05
  // becomes 12:00 here.
  const Ticks drinkEnd = DateHelper::WithinCalendar(store.userInfo->activeDrinkTimestamp) - TimeDelta::timeDelta();
  const bool heals = drinkId == DrinkIDs::HealOverTimeSmall || drinkId == DrinkIDs::HealOverTimeLarge;
  // A drink that ended before the health was set adds nothing, as that stretch is already settled.
  const auto drink = heals && since < drinkEnd ? store.allItemDrinks.Find(drinkId) : nullptr;
  if (!drink) return std::max(0.0f, elapsed * rate);

  const float boosted = SecondsIn(std::min(now, drinkEnd) - since);
  // Boosted seconds count at the multiplied rate, the rest at the plain one. With rate 0.5, factor
  // 3 and 100 seconds of which 60 are boosted: 60 * 1.5 + 40 * 0.5 = 110.
  return std::max(0.0f, boosted * (rate * static_cast<float>(drink->paramDouble)) + (elapsed - boosted) * rate);
}

// Pads to at least four digits: 7 gives "OwnedMonster0007".
std::string OwnedMonster::entityType() const { return fmt::format("OwnedMonster{:04}", monsterId()); }

// Uses the stored name, not displayName(), so the text does not vary with the language.
std::string OwnedMonster::ToString() const { return protocol::HashText(monsterId(), displayName_, experience); }

void OwnedMonster::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, deviceId);
  json.Property("monsterId", *this, &MonsterLink::monsterId, &MonsterLink::SetMonsterId);
  json.Property("displayName", *this, &OwnedMonster::displayName, &OwnedMonster::SetDisplayName);
  JSON_MEMBERS(json, ability1, ability2, ability3, attack, defence, luck, experience, currentHealth);
  json.Property("currentHealthSetTime", *this, &OwnedMonster::currentHealthSetTime,
                &OwnedMonster::SetCurrentHealthSetTime);
  json.WriteOnly("companionId", companionId());
}

std::string OwnedMonsterUpdate::ToString() const {
  // currentHealthSetTime travels in the JSON but is not part of this text.
  return protocol::HashText(monsterId, addExperience, attack, defence, luck, displayName, ability1, ability2, ability3,
                            companionId, currentHealth);
}

void OwnedMonsterUpdate::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, monsterId, addExperience, attack, defence, luck, displayName, ability1, ability2, ability3,
               companionId, currentHealth, currentHealthSetTime);
}

std::string OwnedMonster::NameFromEntry(std::string_view typed) {
  std::u32string name;
  int units = 0;
  for (const char32_t character : ToUtf32(typed)) {
    // The limit counts UTF-16 units.
    units += character > 0xffff ? 2 : 1;
    // The count keeps growing past the limit, so the result is a true prefix. Were the limit 5,
    // four letters, an emoji of two units and a letter would keep just the four letters.
    if (units <= AllPersistentInfo::MONSTER_NAME_MAX_LENGHT) name += character;
  }
  // The backend refuses a name with a control character, NUL among them, which nobody could read.
  const bool hasControl = std::ranges::any_of(name, [](char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); });
  // Both tests see the cut name, so a control character beyond the limit does not matter. Blanks
  // around other characters are kept.
  return hasControl || name.find_first_not_of(U' ') == std::u32string::npos ? "" : ToUtf8(name);
}

}  // namespace fk
