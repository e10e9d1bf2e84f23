/*
 * Equips the objects that the widget builders make with a picture, a collider, a layer and a text
 * style. The text materials, the sorting layers and a particle template are set up together in one
 * singleton. A collider gets its size from what the object already carries, so the picture or
 * label has to be there first.
 */
#include "scenes/widget_parts.h"

#include "engine/collider.h"
#include "engine/render/font.h"
#include "engine/resources.h"
#include "engine/singleton.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/texture_font.h"

namespace fk::parts {
namespace {

struct SharedResources {
  std::shared_ptr<Material> plainText = MakeMaterial(Shader::Text);
  std::shared_ptr<Material> outlinedText = MakeOutlinedMaterial(Shader::Text, theme::kInk, theme::kOutlineWidth);

  SharedResources() {
    SetSortingLayers({"Default", std::string(theme::kDialogsSorting), std::string(theme::kOverlaySorting)});
    Resources::RegisterTemplate(std::string(NewDiscoveredItemAnimatorHandler::kParticlesPath),
                                NewBadgeParticles().build);
  }
};

}  // namespace

void RegisterResources() { Singleton<SharedResources>(); }

std::string SortingLayerOf(const SceneObject& object) {
  const SortingLayerRoot* const root = object.GetInParents<SortingLayerRoot>();
  return root ? root->layerName : "Default";
}

void JoinInterface(SceneObject& object) {
  RegisterResources();
  // An object that already has a layer other than 0 keeps it.
  if (object.layer == 0) object.layer = LayerNamed(theme::kInterfaceLayer);
}

SpriteRenderer& AddSprite(SceneObject& object, std::string_view path, std::optional<Vec2> size) {
  auto& renderer = object.Add<SpriteRenderer>();
  if (!path.empty()) renderer.sprite = LoadSprite(path);
  renderer.size = size;
  renderer.SetSortingLayerName(SortingLayerOf(object));
  return renderer;
}

// The first source that can tell wins: the sprite, the size set without a sprite, the collider,
// then the label's frame. A renderer with neither sprite nor size falls through to the others. A
// frame's y is its top edge, so y 1 and height 2 span -1 to 1.
Bounds ExtentOf(const SceneObject& object) {
  if (const auto* renderer = object.Get<SpriteRenderer>()) {
    if (renderer->sprite) return renderer->localBounds();
    if (renderer->size) return {{}, Vec3(*renderer->size, 0)};
  }
  if (const auto* collider = object.Get<BoxCollider>()) return {collider->center, collider->size};
  if (const auto* label = object.Get<Text2D>()) {
    const Rect frame = label->frame();
    return Bounds::MinMax({frame.x, frame.y - frame.height, 0}, {frame.x + frame.width, frame.y, 0});
  }
  return {};
}

void AddCollider(SceneObject& object) {
  if (object.Get<BoxCollider>()) return;
  // Taken once, so a picture exchanged later leaves the collider as it is.
  const Bounds extent = ExtentOf(object);
  object.Add<BoxCollider>(extent.size, extent.center);
}

std::shared_ptr<Material> TextMaterial(const theme::TextStyle& style) {
  const SharedResources& shared = Singleton<SharedResources>();
  return style.outlined ? shared.outlinedText : shared.plainText;
}

void ApplyStyle(Text2D& label, const theme::TextStyle& style) {
  label.SetTextureFont(TextureFont::Load(style.heavy ? Font::kExtraBold : Font::kSemibold));
  label.SetMaterial(TextMaterial(style));
  label.SetScaleFactor(style.size);
  label.SetColor(style.color);
}

}  // namespace fk::parts
