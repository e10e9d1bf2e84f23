/*
 * Supplies what an Ability derives from its data: the description, the analytics name and the
 * unlock level for a kind of monster.
 */
#include "records/ability.h"

#include "engine/json.h"
#include "fight/castable_description.h"
#include "protocol/hash_text.h"
#include "records/analytics_name.h"

namespace fk {

std::string Ability::description() const { return CastableDescription::GetDescription(*this); }

const std::string& Ability::analyticsName() const {
  // A finished name holds at least the id and an underscore, so empty means not yet made.
  if (analyticsName_.empty()) analyticsName_ = AnalyticsName(id, names);
  return analyticsName_;
}

int Ability::AvailableFromLevelAccordingToMonsterType(TMonsterType monsterType) const {
  return protocol::AbilityUnlockLevel(availableFromLevel, static_cast<int>(type), static_cast<int>(monsterType));
}

std::string Ability::ToString() const { return protocol::HashText(id, name()); }

void Ability::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, names, id, initCD, CD, availableFromLevel, icon);
  // Derived from the actions, so it is written but not read back.
  if (!json.reading()) json.WriteOnly("description", description());
  MapCastableJson(json);
}

}  // namespace fk
