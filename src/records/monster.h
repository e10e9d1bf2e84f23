#pragma once

#include <memory>

#include "protocol/formulas.h"
#include "records/storage_entity.h"

namespace fk {

enum class TMonsterType { Toxic = 1, Fear = 2, Electric = 3 };

// A kind of monster in the catalogue.
class Monster : public PersistentStorageEntity {
 public:
  static constexpr int MAX_AVAILABLE_LEVEL = protocol::kMaxMonsterLevel;

  // Null while the player data is not available, and for an id that the catalogue lacks.
  static std::shared_ptr<Monster> Find(int id);

  // "007_Fire_Imp", fixed at first use.
  const std::string& analyticsName() const;

  std::string entityType() const override { return "Monster"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  TMonsterType type{};
  std::string name;  // The same in every language.
  int priceCurrency1 = 0;
  int priceCurrency2 = 0;
  int chanceToGenerate = 0;  // Its weight in random picks.
  int generateFromUserLevel = 0;
  int ability1 = 0;  // The default ability of each slot.
  int ability2 = 0;
  int ability3 = 0;
  int health = 0;          // At level 1.
  int healthIncrease = 0;  // For each further level.
  int baseAttack = 0;
  int baseDefence = 0;
  int baseLuck = 0;

 private:
  mutable std::string analyticsName_;
};

// A record's link to its catalogue monster. Once found, the monster is kept even when the catalogue is replaced.
class MonsterLink {
 public:
  int monsterId() const { return monsterId_; }
  void SetMonsterId(int id);
  // Null for as long as Monster::Find gives none.
  const std::shared_ptr<Monster>& baseMonster() const;

 private:
  int monsterId_ = 0;
  mutable std::shared_ptr<Monster> baseMonster_;
};

// A catalogue monster that the player has met.
class DiscoveredMonster : public MonsterLink {
 public:
  DiscoveredMonster() = default;
  explicit DiscoveredMonster(int monsterId) { SetMonsterId(monsterId); }

  std::string ToString() const { return std::to_string(monsterId()); }
  void MapJson(JsonMapper& json);
};

}  // namespace fk
