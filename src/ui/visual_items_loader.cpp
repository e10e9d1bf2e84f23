/*
 * Turns ids and names into resource paths and loads pictures, figures and effects from them. The
 * model functions instantiate a template and hand back the animator found beneath it; monsters and
 * companions also get an animator controller filled with clips from their own folder. Map objects
 * share one range of ids, split at kFirstChestObjectId between monsters and chests. The floating
 * fight numbers come from a pool in a singleton, which CacheFightElements opens, LoadNumberEffect
 * draws on and extends, and ClearFightElementCache closes.
 */
#include "ui/visual_items_loader.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/random.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "exploration/ar_gyro_object_holder_controller.h"
#include "fight/presentation/number_effect.h"
#include "records/item.h"
#include "records/monster.h"
#include "state/all_persistent_info.h"
#include "ui/text_format.h"

namespace fk {
namespace {

using SpritePtr = VisualItemsLoader::SpritePtr;

// Place objects from this id on are chests.
constexpr int kFirstChestObjectId = 10000;
constexpr std::string_view kNumberEffectPath = "Fight/NumberEffect/NumberEffect";
constexpr int kPrimedNumberEffects = 2;

struct MonsterTypeLook {
  TMonsterType type;
  std::string_view icon;
  Color color;
};
constexpr MonsterTypeLook kMonsterTypeLooks[] = {
    {TMonsterType::Toxic, "monsterGangSlimes", Color::Bytes(87, 199, 52)},
    {TMonsterType::Fear, "monsterGangSpooks", Color::Bytes(131, 61, 185)},
    {TMonsterType::Electric, "monsterGangFunkies", Color::Bytes(43, 146, 230)},
};

// Null for a type without a row, which the callers turn into no icon and a clear colour.
const MonsterTypeLook* LookOf(TMonsterType type) {
  const auto* const look = std::ranges::find(kMonsterTypeLooks, type, &MonsterTypeLook::type);
  return look == std::end(kMonsterTypeLooks) ? nullptr : look;
}

// Its objects die with the fight scene.
struct NumberEffectPool {
  // No value means that nothing is pooled; an empty list is an open pool, to which
  // LoadNumberEffect still adds.
  std::optional<std::vector<Ref<SceneObject>>> effects;
};

// Ids are padded with zeros to a fixed width, so monster 7 lies in "Monsters/007/", while chest 7
// has two digits, "TreasureChest07".
std::string MonsterFolder(int id) { return FormatText("Monsters/{0:D3}/", id); }
std::string CompanionFolder(int id) { return FormatText("Companions/{0:D3}/", id); }
std::string ChestFolder(int id) { return FormatText("VariousObjects/TreasureChest{0:D2}/", id); }

SpritePtr LoadPortrait(const std::string& folder, bool isDiscovered) {
  return LoadSprite(folder + (isDiscovered ? "icon" : "icon_hid"));
}

SceneObject& Make(std::string_view path) { return Instantiate(Resources::LoadTemplate(path)); }

SceneObject& MakeModel(std::string_view path, Ref<Animator>& animator) {
  SceneObject& model = Make(path);
  animator = model.GetInChildren<Animator>();
  return model;
}

// A copy, because the overrides made for one figure would otherwise reach the shared resource and
// every other figure that uses it. If the resource is not found, an empty controller takes its
// place.
AnimatorController CopyController(std::string_view path) {
  const auto shared = Resources::Load<AnimatorController>(path);
  return shared ? *shared : AnimatorController();
}

}  // namespace

SpritePtr VisualItemsLoader::LoadIcon(std::string_view name) { return LoadSprite(FormatText("Icons/{0}", name)); }

// Tries the icon itself, then number 0 of its family, then a general default: "fire_3" is looked
// for as "fire_3", "fire_0" and at last "fo_0".
SpritePtr VisualItemsLoader::LoadAbilityIcon(std::string_view iconName) {
  // Without an underscore the position wraps round to 0, and the family is empty.
  const std::string_view family = iconName.substr(0, iconName.find('_') + 1);
  if (auto own = FindSprite(FormatText("Abilities/{0}", iconName))) return own;
  if (auto firstOfFamily = FindSprite(FormatText("Abilities/{0}0", family))) return firstOfFamily;
  return LoadSprite("Abilities/fo_0");
}

SpritePtr VisualItemsLoader::LoadChallengeIcon(std::string_view iconName) {
  auto own = FindSprite(FormatText("Challenges/{0}", iconName));
  return own ? own : LoadSprite("Challenges/default");
}

SpritePtr VisualItemsLoader::LoadStoreIcon(std::string_view iconName) {
  return LoadSprite(FormatText("Store/{0}", iconName));
}

std::string VisualItemsLoader::GetItemIconResourcePath(std::string_view iconName, ItemType iconType) {
  switch (iconType) {
    case ItemType::Ingredient: return FormatText("Items/Ingredients/{0}", iconName);
    case ItemType::Cookie: return FormatText("Items/Cookies/{0}", iconName);
    case ItemType::Drink: return FormatText("Items/Drinks/{0}", iconName);
  }
  // A type outside the three gives this word, which LoadItemIcon passes on as a path.
  return "invalid";
}

std::string VisualItemsLoader::GetItemIconResourcePath(const Item& item) {
  return GetItemIconResourcePath(item.icon, item.itemType());
}

SpritePtr VisualItemsLoader::LoadItemIcon(std::string_view iconName, ItemType iconType) {
  return LoadSprite(GetItemIconResourcePath(iconName, iconType));
}

SpritePtr VisualItemsLoader::LoadItemIcon(const Item& item) { return LoadSprite(GetItemIconResourcePath(item)); }

SpritePtr VisualItemsLoader::LoadMonsterTypeIcon(TMonsterType monsterType) {
  const MonsterTypeLook* const look = LookOf(monsterType);
  return look ? LoadIcon(look->icon) : nullptr;
}

Color VisualItemsLoader::LoadMonsterTypeColor(TMonsterType monsterType) {
  const MonsterTypeLook* const look = LookOf(monsterType);
  return look ? look->color : kClear;
}

SpritePtr VisualItemsLoader::LoadMonsterIcon(int monsterId, bool isDiscovered) {
  return LoadPortrait(MonsterFolder(monsterId), isDiscovered);
}

SpritePtr VisualItemsLoader::LoadCompanionIcon(int companionId, bool isDiscovered) {
  return LoadPortrait(CompanionFolder(companionId), isDiscovered);
}

SpritePtr VisualItemsLoader::LoadMonsterIconForNotification(std::string_view monsterIdOrString) {
  // Text that parses as a number is passed as one, so that the format pads "7" to "007"; other
  // text is passed as text.
  const auto id = ParseNumber<int>(monsterIdOrString);
  return LoadSprite(
      FormatText("NotificationIcons/Monsters/{0:D3}", id ? FormatArg(*id) : FormatArg(monsterIdOrString)));
}

SpritePtr VisualItemsLoader::LoadTresureChestIconForNotification(int treasureChestId) {
  // Five digits here against two in the chest's own folder: chest 3 is "00003" in this path and
  // "TreasureChest03" in the other.
  return LoadSprite(FormatText("NotificationIcons/TreasureChests/{0:D5}", treasureChestId));
}

SpritePtr VisualItemsLoader::LoadTreasureChestIcon(int treasureChestId) {
  return LoadSprite(ChestFolder(treasureChestId) + "icon");
}

SpritePtr VisualItemsLoader::LoadFlag(std::string_view flagCode) {
  return LoadSprite(FormatText("Flags/{0}", flagCode));
}

// Id 10002 shows chest 2, and id 12 the discovered portrait of monster 12.
SpritePtr VisualItemsLoader::LoadMapObjectIcon(int placeObjectId) {
  return placeObjectId >= kFirstChestObjectId ? LoadTreasureChestIcon(placeObjectId - kFirstChestObjectId)
                                              : LoadMonsterIcon(placeObjectId, true);
}

SceneObject& VisualItemsLoader::LoadMonster3DVisual(int monsterId, Ref<Animator>& animator) {
  SceneObject& model = MakeModel(MonsterFolder(monsterId) + "Monster", animator);
  AnimatorController controller = CopyController("Monsters/MonsterOverrideAnimatorController");
  const std::vector<ClipPtr> clips = LoadAnimationClips(MonsterFolder(monsterId));
  // A clip fills the slot that bears its own name, so the clip names in the monster's folder
  // decide what is replaced.
  for (const ClipPtr& clip : clips) controller.Override(clip->name, clip);
  // A monster without a "float" clip uses its "idle" there, and one without "self" its
  // "attack_range". This has to follow the loop above, so that ClipOf sees the overrides made
  // there.
  for (const auto& [state, standIn] : {std::pair("float", "idle"), std::pair("self", "attack_range")}) {
    if (std::ranges::count(clips, state, &AnimationClip::name) == 0)
      controller.Override(state, controller.ClipOf(standIn));
  }
  animator->SetController(std::move(controller));
  return model;
}

SceneObject& VisualItemsLoader::LoadCompanion3DVisual(int companionId, Ref<Animator>& animator) {
  // Holds the clips shared by all companions and those of this one. The suffix on the shared ones
  // lets the same name occur in both folders.
  std::map<std::string, ClipPtr> clips;
  const auto addClips = [&clips](std::string_view folder, const std::string& suffix) {
    for (const ClipPtr& clip : LoadAnimationClips(folder)) {
      // A name that is already taken throws, where otherwise the order of loading would decide
      // which clip plays.
      if (!clips.emplace(clip->name + suffix, clip).second) throw std::logic_error("two clips are named " + clip->name);
    }
  };
  addClips("Companions/General Animations/", "_general");
  addClips(CompanionFolder(companionId), "");

  AnimatorController controller = CopyController("Companions/CompanionOverrideAnimatorController");
  // The companion's own clips decide whether it stands or floats, and the shared clip must match:
  // "idle_stand" goes with "idle_stand_general".
  const std::string idle = clips.contains("idle_stand") ? "idle_stand" : "idle_float";
  controller.Override("idle", clips[idle]);
  controller.Override("idle_general", clips[idle + "_general"]);
  SceneObject& model = MakeModel(CompanionFolder(companionId) + "Companion", animator);
  animator->SetController(std::move(controller));
  return model;
}

SceneObject& VisualItemsLoader::LoadCompanion3DVisual(int companionId) {
  Ref<Animator> animator;
  SceneObject& model = LoadCompanion3DVisual(companionId, animator);
  animator->Play("idle", Random::Range(0, 1));
  return model;
}

SceneObject& VisualItemsLoader::LoadTreasureChest3DVisual(int treasureChestId, Ref<Animator>& animator) {
  return MakeModel(ChestFolder(treasureChestId) + "TreasureChest", animator);
}

SceneObject& VisualItemsLoader::LoadARGyroObjectHolder(int placeObjectId,
                                                       Ref<ARGyroObjectHolderController>& holderController) {
  const bool isChest = placeObjectId >= kFirstChestObjectId;
  SceneObject& holder =
      Make(isChest ? "ARGyroObjectHolders/ARGyroTreasureChestHolder" : "ARGyroObjectHolders/ARGyroMonsterHolder");
  Ref<Animator> animator;
  SceneObject& visual = isChest ? LoadTreasureChest3DVisual(placeObjectId - kFirstChestObjectId, animator)
                                : LoadMonster3DVisual(placeObjectId, animator);
  // Both kinds of figure are started in this state; for a monster LoadMonster3DVisual has filled
  // it, if need be with "idle".
  animator->Play("float");
  holderController = holder.Get<ARGyroObjectHolderController>();
  // The pose is cleared after the change of parent, so that the figure sits exactly on its mount
  // whatever pose its template has.
  visual.SetParent(holderController->objectVisualHolder, Keep::LocalPose);
  visual.SetLocalPosition({});
  visual.SetLocalRotation({});
  visual.SetLocalScale(1);
  // The figure hangs beneath the holder, so this one object stands for both.
  return holder;
}

SceneObject& VisualItemsLoader::LoadFightBackground() {
  // Both ends count: with 5 backgrounds the folder is one of "001" to "005".
  return Make(
      FormatText("Backgrounds/{0:D3}/FightBackground", Random::Inclusive(1, AllPersistentInfo::fightBackgroundsCount)));
}

SceneObject& VisualItemsLoader::LoadCountdown() { return Make("Fight/Countdown/Countdown"); }

SceneObject& VisualItemsLoader::LoadParticleEffect(std::string_view effectCategory, std::string_view effectName,
                                                   Vec3 position, Quat rotation) {
  const std::string path = FormatText("Fight/ParticleEffects/{0}/{1}/ParticleEffect", effectCategory, effectName);
  return Instantiate(Resources::LoadTemplate(path), position, rotation);
}

// Makes hidden effects ahead of time, so that the first numbers of a fight need no new objects.
// Each call adds two, also to a pool that is already open.
void VisualItemsLoader::CacheFightElements() {
  auto& pool = Singleton<NumberEffectPool>().effects;
  if (!pool) pool.emplace();
  for (int i = 0; i < kPrimedNumberEffects; ++i) {
    SceneObject& effect = Make(kNumberEffectPath);
    Ref(effect.GetInChildren<NumberEffect>())->PreSetNumbers();
    // Inactive is what marks an effect as free, so one that has played returns to the pool by
    // being deactivated.
    effect.SetActive(false);
    pool->emplace_back(effect);
  }
}

// Drops the references and closes the pool without destroying the objects. Until the next
// CacheFightElements, every number is a new object that is not pooled.
void VisualItemsLoader::ClearFightElementCache() { Singleton<NumberEffectPool>().effects.reset(); }

SceneObject& VisualItemsLoader::LoadNumberEffect(Vec3 position, Quat rotation) {
  auto& pool = Singleton<NumberEffectPool>().effects;
  if (pool) {
    // The null test passes over entries whose object has since been destroyed.
    const auto idle = std::ranges::find_if(*pool, [](SceneObject* effect) { return effect && !effect->activeSelf(); });
    if (idle != pool->end()) {
      SceneObject& effect = **idle;
      // Placed before it is activated, so that it never shows or starts at the spot where it was
      // last used.
      effect.SetPosition(position);
      effect.SetRotation(rotation);
      effect.SetActive(true);
      return effect;
    }
  }
  SceneObject& effect = Instantiate(Resources::LoadTemplate(kNumberEffectPath), position, rotation);
  // An effect made because none was free joins the open pool, which thus grows to as many as are
  // in use at once.
  if (pool) pool->emplace_back(effect);
  return effect;
}

}  // namespace fk
