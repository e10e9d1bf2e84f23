#pragma once

#include "fight/castable_in_fight.h"
#include "records/localized_texts.h"
#include "records/monster.h"

namespace fk {

// What a monster can cast in a fight.
class Ability : public PersistentStorageEntity, public ICastableInFight {
 public:
  static constexpr int LEVEL_PENALTY_MID = protocol::kLevelPenaltyMid;
  static constexpr int LEVEL_PENALTY_HIGH = protocol::kLevelPenaltyHigh;

  std::string name() const { return TextByLanguage(names); }
  // Generated from the actions.
  std::string description() const;
  // Fixed at first use.
  const std::string& analyticsName() const;

  // With the penalty for an ability that does not suit the monster. Above Monster::MAX_AVAILABLE_LEVEL means never.
  int AvailableFromLevelAccordingToMonsterType(TMonsterType monsterType) const;

  std::string entityType() const override { return "Ability"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  LocalizedTexts names;
  int initCD = 0;  // Cooldown in turns at the start of a fight.
  int CD = 0;      // And after each cast.
  int availableFromLevel = 0;
  std::string icon;

 private:
  mutable std::string analyticsName_;
};

}  // namespace fk
