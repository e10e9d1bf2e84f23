#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"

namespace fk {

class Animator;
class ARGyroObjectHolderController;
class Item;
class SceneObject;
class Sprite;
enum class ItemType;
enum class TMonsterType;

// The one place that knows where the game's pictures and figures lie among the packaged resources.
class VisualItemsLoader {
 public:
  using SpritePtr = std::shared_ptr<Sprite>;

  // Pictures. A missing one is null, except that abilities and challenges have a default.
  static SpritePtr LoadIcon(std::string_view name);
  static SpritePtr LoadAbilityIcon(std::string_view iconName);
  static SpritePtr LoadChallengeIcon(std::string_view iconName);
  static SpritePtr LoadStoreIcon(std::string_view iconName);
  static std::string GetItemIconResourcePath(std::string_view iconName, ItemType iconType);
  static std::string GetItemIconResourcePath(const Item& item);
  static SpritePtr LoadItemIcon(std::string_view iconName, ItemType iconType);
  static SpritePtr LoadItemIcon(const Item& item);
  static SpritePtr LoadMonsterTypeIcon(TMonsterType monsterType);
  static Color LoadMonsterTypeColor(TMonsterType monsterType);
  static SpritePtr LoadMonsterIcon(int monsterId, bool isDiscovered);
  static SpritePtr LoadCompanionIcon(int companionId, bool isDiscovered);
  static SpritePtr LoadMonsterIconForNotification(std::string_view monsterIdOrString);
  static SpritePtr LoadTresureChestIconForNotification(int treasureChestId);
  static SpritePtr LoadTreasureChestIcon(int treasureChestId);
  static SpritePtr LoadFlag(std::string_view flagCode);
  static SpritePtr LoadMapObjectIcon(int placeObjectId);

  // New objects at the top of the scene, which belong to the caller. A missing template throws.
  static SceneObject& LoadMonster3DVisual(int monsterId, Ref<Animator>& animator);
  static SceneObject& LoadCompanion3DVisual(int companionId, Ref<Animator>& animator);
  // Idling, from a random point of the clip.
  static SceneObject& LoadCompanion3DVisual(int companionId);
  static SceneObject& LoadTreasureChest3DVisual(int treasureChestId, Ref<Animator>& animator);
  static SceneObject& LoadARGyroObjectHolder(int placeObjectId, Ref<ARGyroObjectHolderController>& holderController);
  static SceneObject& LoadFightBackground();
  static SceneObject& LoadCountdown();
  static SceneObject& LoadParticleEffect(std::string_view effectCategory, std::string_view effectName, Vec3 position,
                                         Quat rotation);

  // The floating numbers, which are pooled from CacheFightElements until ClearFightElementCache.
  static void CacheFightElements();
  static void ClearFightElementCache();
  static SceneObject& LoadNumberEffect(Vec3 position, Quat rotation);
};

}  // namespace fk
