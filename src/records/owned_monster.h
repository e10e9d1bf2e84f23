#pragma once

#include "engine/date_time.h"
#include "records/monster.h"

namespace fk {

// One monster of the player, or an opponent: a catalogue monster with its own abilities, points and health.
class OwnedMonster : public UserStorageEntity, public MonsterLink {
 public:
  explicit OwnedMonster(std::optional<std::string> deviceId = std::nullopt);

  // A computer opponent, with one random stat point for each level.
  static std::shared_ptr<OwnedMonster> GetRandomStatsOwnedMonster(int needMonsterId, int needLevel,
                                                                  std::string needName);

  // Without a name of its own, the translated default. That is also what is saved, and so becomes its name.
  std::string displayName() const;
  // What is stored of a typed name: it is cut to the longest allowed, and one of blanks alone, or with a control
  // character, becomes empty, which is no name.
  static std::string NameFromEntry(std::string_view typed);
  void SetDisplayName(std::string name) { displayName_ = std::move(name); }

  // Levels are not capped here. From level 3 on, exactly the needed experience still gives the level below.
  static int GetLevelFromXp(int xp) { return protocol::GetLevelFromXp(xp); }
  static int GetNeededXPAtLevel(int level) { return protocol::GetNeededXPAtLevel(level); }
  int level() const { return GetLevelFromXp(experience); }

  // The slot's own ability, else the catalogue's default, else -1.
  int ability1FinalId() const;
  int ability2FinalId() const;
  int ability3FinalId() const;

  // Health. The maximum is 0 without a base monster.
  int maxHealth() const;
  bool isTired() const;
  // In UTC. It starts one day back and never moves back, except that a time ahead of the clock counts as now: set while
  // the clock was ahead, it would otherwise stop the healing until the clock had caught up with it.
  const DateTime& currentHealthSetTime() const { return currentHealthSetTime_; }
  void SetCurrentHealthSetTime(const DateTime& time);
  // Adds what the monster has regained since its health was set. False, with nothing changed, at full health.
  bool HealthRegen(bool sendToBackend);

  // Companions are not attached to monsters.
  int companionId() const { return -1; }

  std::string entityType() const override;
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  int ability1 = -1;  // Below 1: the catalogue's default.
  int ability2 = -1;
  int ability3 = -1;
  int attack = 0;  // Stat points spent.
  int defence = 0;
  int luck = 0;
  int experience = 0;
  double currentHealth = 0;

 private:
  float HealthRegainedBy(Ticks now) const;

  std::string displayName_;
  DateTime currentHealthSetTime_;
};

// What is posted when an owned monster changes. Absent members stay as they are.
struct OwnedMonsterUpdate {
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  int monsterId = 0;
  std::optional<int> addExperience;
  std::optional<int> attack;
  std::optional<int> defence;
  std::optional<int> luck;
  std::optional<std::string> displayName;
  std::optional<int> ability1;
  std::optional<int> ability2;
  std::optional<int> ability3;
  std::optional<int> companionId;
  std::optional<float> currentHealth;
  std::optional<DateTime> currentHealthSetTime;
};

}  // namespace fk
