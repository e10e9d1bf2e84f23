/*
 * Collects the abilities a fighter can cast now, in slot order, passing over cooldowns, empty
 * slots and ids not in the catalogue.
 */
#include "fight/player.h"

#include "state/all_persistent_info.h"

namespace fk {

RecordList<Ability> IPlayer::ReadyAbilities() {
  RecordList<Ability> ready;
  for (const Slot slot : slots()) {
    if (slot.cooldown != 0 || slot.id < 1) continue;
    if (auto ability = AllPersistentInfo::instance().allAbilities.Find(slot.id)) ready.push_back(std::move(ability));
  }
  return ready;
}

}  // namespace fk
