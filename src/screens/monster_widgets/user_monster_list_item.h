#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/list_controller.h"
#include "ui/text_mesh_wrapper.h"

namespace fk {

class OwnedMonster;
class SpriteRenderer;

// A row of the party box: icon, name, level and a health bar that regenerates. The row of the current monster stands
// outside the list, which holds the others in the order in which they are owned.
class UserMonsterListItem : public ListItemInfo {
 public:
  static constexpr float kMaxNameWidth = 3.24f;

  Ref<TextMesh> nameTextMesh;
  Ref<Text2D> levelText;
  Ref<SpriteRenderer> levelTextBackground;
  Ref<SpriteRenderer> iconRenderer;
  Ref<SceneObject> tiredMarker;
  Ref<SpriteRenderer> progressBarSlimHP_fill_Renderer;

  static int GetOtherUserMonstersCount();
  // For a row of the list: where its monster is among all that are owned.
  int ownedIndex() const;

  const std::shared_ptr<OwnedMonster>& monster() const { return monster_; }
  void SetMonster(std::shared_ptr<OwnedMonster> monster);
  const std::string& monsterName() const { return monsterName_; }
  void SetMonsterName(const std::string& name);
  int level() const { return level_; }
  void SetLevel(int level);
  // Regenerates the health. Unless forced, it redraws only if that has changed something.
  void UpdateHPBar(bool forceUpdate);

  void InitializeItem() override;
  void OnShow() override;
  void OnFrame() override;

 private:
  std::optional<TextMeshWrapper> nameTextMesh_textWrapper_;
  std::string monsterName_;
  int level_ = -1;
  std::shared_ptr<OwnedMonster> monster_;
  // The unscaled time of the next refresh.
  float timer_ = 0;
};

}  // namespace fk
