/*
 * Finds catalogue monsters by id and ties records to them. A link is resolved when its id is set
 * and, while that gives null, again at each baseMonster call, so a record read before the
 * catalogue is ready still gets its monster later.
 */
#include "records/monster.h"

#include "engine/json.h"
#include "protocol/hash_text.h"
#include "records/analytics_name.h"
#include "state/all_persistent_info.h"

namespace fk {

std::shared_ptr<Monster> Monster::Find(int id) {
  const AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  return store ? store->allMonsters.Find(id) : nullptr;
}

const std::string& Monster::analyticsName() const {
  if (analyticsName_.empty()) analyticsName_ = AnalyticsName(id, name);
  return analyticsName_;
}

std::string Monster::ToString() const {
  return protocol::HashText(id, priceCurrency1, priceCurrency2, chanceToGenerate);
}

void Monster::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, type, name, priceCurrency1, priceCurrency2, chanceToGenerate, generateFromUserLevel, ability1,
               ability2, ability3, health, healthIncrease, baseAttack, baseDefence, baseLuck);
}

void MonsterLink::SetMonsterId(int id) {
  monsterId_ = id;
  // Assigned even when null, so the link never keeps the monster of the former id.
  baseMonster_ = Monster::Find(id);
}

const std::shared_ptr<Monster>& MonsterLink::baseMonster() const {
  if (!baseMonster_) baseMonster_ = Monster::Find(monsterId_);
  return baseMonster_;
}

void DiscoveredMonster::MapJson(JsonMapper& json) {
  // Reading goes through the setter, which renews the link along with the id.
  json.Property("monsterId", *this, &MonsterLink::monsterId, &MonsterLink::SetMonsterId);
}

}  // namespace fk
