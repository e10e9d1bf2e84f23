/*
 * Writes an owned monster's display name on the panel; for one not owned the text stays as it was.
 */
#include "screens/monster_name_and_hp_actions.h"

#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"

namespace fk {

void MonsterNameAndHPActions::SetInfoOfMonster(int monsterId, bool isOwnedMonster) {
  if (isOwnedMonster)
    monsterName->SetText(AllPersistentInfo::instance().userOwnedMonsters.at(monsterId)->displayName());
}

}  // namespace fk
