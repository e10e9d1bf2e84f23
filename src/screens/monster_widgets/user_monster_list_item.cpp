/*
 * Fills one row of the party box from a monster's record and keeps its health bar fresh.
 * InitializeItem turns the row's place in the list into an owned monster and hands it to
 * SetMonster, which redraws what has changed. OnShow and OnFrame then go through UpdateHPBar,
 * which returns to SetMonster when the stored record has been replaced.
 */
#include "screens/monster_widgets/user_monster_list_item.h"

#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "records/owned_monster.h"
#include "screens/monster_widgets/monster_display.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {

using namespace MonsterDisplay;

int UserMonsterListItem::GetOtherUserMonstersCount() {
  return static_cast<int>(AllPersistentInfo::instance().userOwnedMonsters_list.size()) - 1;
}

int UserMonsterListItem::ownedIndex() const {
  // Skips the current monster: with that at 2, rows 0, 1 and 2 stand for 0, 1 and 3.
  return idInList < AllPersistentInfo::instance().currentUserMonster ? idInList : idInList + 1;
}

void UserMonsterListItem::InitializeItem() {
  SetMonster(AllPersistentInfo::instance().userOwnedMonsters_list.at(ownedIndex()));
}

void UserMonsterListItem::SetMonster(std::shared_ptr<OwnedMonster> monster) {
  // Name and level come before the early return, because they can change within the same record.
  SetMonsterName(monster->displayName());
  SetLevel(monster->level());
  if (monster == monster_) return;
  monster_ = std::move(monster);
  iconRenderer->sprite = VisualItemsLoader::LoadMonsterIcon(monster_->monsterId(), true);
  levelTextBackground->color = VisualItemsLoader::LoadMonsterTypeColor(
      AllPersistentInfo::instance().allMonsters.at(monster_->monsterId())->type);
  UpdateHPBar(true);
}

void UserMonsterListItem::SetMonsterName(const std::string& name) {
  if (std::exchange(monsterName_, name) == name) return;
  if (!nameTextMesh_textWrapper_) nameTextMesh_textWrapper_.emplace(*nameTextMesh);
  nameTextMesh->text = nameTextMesh_textWrapper_->SubstringWithReplacedEnd(name, kMaxNameWidth, kNameEnding);
}

void UserMonsterListItem::SetLevel(int level) {
  if (std::exchange(level_, level) != level) levelText->SetText(std::to_string(level));
}

void UserMonsterListItem::UpdateHPBar(bool forceUpdate) {
  if (!monster_) return;
  // A merge of the backend's data replaces the records.
  const auto stored = AllPersistentInfo::instance().userOwnedMonsters.Find(monster_->monsterId());
  // This does not loop: SetMonster stores the new record before it calls back, so the second pass
  // finds them equal.
  if (stored && stored != monster_) return SetMonster(stored);
  if (monster_->HealthRegen(false) || forceUpdate)
    ShowHealth(*progressBarSlimHP_fill_Renderer, *tiredMarker, *monster_);
}

void UserMonsterListItem::OnShow() {
  UpdateHPBar(true);
  // Starts from now, so time spent hidden is not made up by a run of refreshes.
  timer_ = Time::unscaled() + kHealthRefreshSeconds;
}

void UserMonsterListItem::OnFrame() {
  if (timer_ >= Time::unscaled()) return;
  UpdateHPBar(false);
  timer_ += kHealthRefreshSeconds;
}

}  // namespace fk
