/*
 * Looks up sprites by id, type or number, loads animated figures with their clips and takes number
 * effects from a pool. Results are compared by resource name or by object identity. The figure and
 * pool tests register models or scenes before they load anything.
 */
#include "ui/visual_items_loader.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "records/item_types.h"
#include "records/monster.h"
#include "scenes/models/models.h"
#include "scenes/scenes.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Loader = VisualItemsLoader;
using VisualItems = EngineTest;

TEST_F(VisualItems, FindsPicturesByTheirIdsAndFallsBack) {
  // An unknown number falls back to 0 within its group, el_999 to el_0, and an id without a known
  // group to fo_0. Numbers are padded to three digits, so 7 gives 007. An empty path means that no
  // sprite is returned.
  const std::pair<Loader::SpritePtr, const char*> cases[] = {
      {Loader::LoadAbilityIcon("el_999"), "Abilities/el_0"},
      {Loader::LoadAbilityIcon("unknown"), "Abilities/fo_0"},
      {Loader::LoadChallengeIcon("none"), "Challenges/default"},
      {Loader::LoadMonsterIcon(7, false), "Monsters/007/icon_hid"},
      {Loader::LoadMonsterIconForNotification("12"), "NotificationIcons/Monsters/012"},
      {Loader::LoadMonsterTypeIcon(TMonsterType::Fear), "Icons/monsterGangSpooks"},
      {Loader::LoadMapObjectIcon(15), "Monsters/015/icon"},
      {Loader::LoadMapObjectIcon(10001), "VariousObjects/TreasureChest01/icon"},
      {Loader::LoadMonsterTypeIcon(TMonsterType{}), ""},
      {Loader::LoadItemIcon("any", ItemType{}), ""},
  };
  for (const auto& [sprite, path] : cases) EXPECT_EQ(sprite ? sprite->name : "", path);
}

TEST_F(VisualItems, FiguresGetTheirOwnClips) {
  RegisterModels();
  Ref<Animator> animator;
  Loader::LoadMonster3DVisual(1, animator);
  EXPECT_EQ(animator->controller().ClipOf("idle"), Resources::Load<AnimationClip>("Monsters/001/idle"));
  Loader::LoadCompanion3DVisual(1, animator);
  EXPECT_TRUE(animator->controller().ClipOf("idle"));
  EXPECT_TRUE(animator->controller().ClipOf("idle_general"));
}

TEST_F(VisualItems, NumbersComeFromThePoolUntilAllAreInUse) {
  RegisterScenes();
  const size_t others = RootObjects().size();
  Loader::CacheFightElements();
  SceneObject& first = Loader::LoadNumberEffect({}, {});
  Loader::LoadNumberEffect({}, {});
  EXPECT_EQ(RootObjects().size(), others + 2);
  // Both earlier effects are still active, so this one has to be added to the scene.
  Loader::LoadNumberEffect({}, {});
  EXPECT_EQ(RootObjects().size(), others + 3);
  // Switching an effect off frees it: the next load returns the same object, moved to the new
  // position.
  first.SetActive(false);
  EXPECT_EQ(&Loader::LoadNumberEffect({1, 2, 3}, {}), &first);
  EXPECT_EQ(first.position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace fk
