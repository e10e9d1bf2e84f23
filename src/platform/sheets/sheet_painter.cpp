/*
 * Turns a layout into scene objects that a camera of its own draws. Paint walks the shapes back to
 * front and hands each to a holder from one of two pools, for boxes and for lines of text, while
 * one running number across both pools keeps their order on screen. Holders left over are hidden,
 * not destroyed. OnCreate makes the pools and the camera, so it has to run before the first Paint.
 */
#include "platform/sheets/sheet_painter.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"

namespace fk {
namespace {

constexpr float kCameraDepth = 10'000;
// Beyond the reach of the game's cameras, which may not all mask the phone's layer out.
constexpr float kDistance = -20'000;
constexpr int kTexelsPerUnit = 2;

void HideFrom(SceneObject& pool, int first) {
  for (int i = first; i < pool.childCount(); ++i) pool.child(i).SetActive(false);
}

}  // namespace

void SheetPainter::OnCreate() {
  object().layer = LayerNamed(Sheets::kLayer);
  object().SetLocalZ(kDistance);
  boxes_ = object().AddChild("Boxes");
  lines_ = object().AddChild("Lines");

  SceneObject& eye = object().AddChild("Camera");
  eye.SetLocalZ(-1);
  camera_ = eye.Add<Camera>();
  camera_->orthographic = true;
  camera_->farClipPlane = 2;
  camera_->depth = kCameraDepth;
  camera_->cullingMask = MaskOf(object().layer);
  camera_->SetEnabled(false);
}

void SheetPainter::Paint(const SheetLayout& layout) {
  camera_->SetEnabled(!layout.shapes.empty());
  camera_->orthographicSize = SheetView().height / 2;

  int boxCount = 0;
  int lineCount = 0;
  for (const auto& shape : layout.shapes) {
    // Counts the shapes of both kinds so far: a box, a line and a box get 0, 1 and 2, so a later
    // box can cover an earlier line.
    const int order = boxCount + lineCount;
    if (const auto* box = std::get_if<SheetBox>(&shape)) {
      auto& renderer = RendererFor<SpriteRenderer>(*boxes_, boxCount++, box->rect.center(), order);
      renderer.sprite = RoundedSprite(box->radius);
      renderer.size = box->rect.size();
      renderer.color = box->color;
    } else {
      const auto& line = std::get<SheetLine>(shape);
      auto& renderer = RendererFor<TextMesh>(*lines_, lineCount++, line.position, order);
      renderer.text = line.text;
      renderer.font = line.font.face();
      renderer.characterSize = line.font.size;
      renderer.anchor = {line.alignment, 0.5f};
      renderer.color = line.color;
    }
  }
  HideFrom(*boxes_, boxCount);
  HideFrom(*lines_, lineCount);
}

template <class T>
T& SheetPainter::RendererFor(SceneObject& pool, int index, Vec2 position, int order) {
  // Paint counts each pool's index up from 0, so it is at most one past the last child, and a
  // single new child is enough.
  SceneObject& holder = index < pool.childCount() ? pool.child(index) : pool.AddChild("Shape");
  holder.SetActive(true);
  // Sheets count y downwards, the scene upwards.
  holder.SetLocalPosition({position.x, -position.y, 0});
  T& renderer = holder.GetOrAdd<T>();
  renderer.sortingOrder = order;
  return renderer;
}

const std::shared_ptr<Sprite>& SheetPainter::RoundedSprite(int radius) {
  // A reference into the map, so that filling it below also caches it for the next box of that
  // radius.
  std::shared_ptr<Sprite>& sprite = roundedSprites_[radius];
  if (sprite) return sprite;
  if (radius == 0) return sprite = WhiteSprite();

  // Four corners, with two texels between them to be stretched.
  const float corner = radius * kTexelsPerUnit;
  // A radius of 8 gives corners of 16 texels and a side of 34.
  const int side = 2 * radius * kTexelsPerUnit + 2;
  Image image(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Vec2 intoCorner = glm::max(glm::abs(Vec2(x, y) + 0.5f - side / 2.0f) - 1.0f, 0.0f);
      const bool onEdge = intoCorner.x == 0 || intoCorner.y == 0;
      // The distance to the arc in units, with a soft edge: 0.6 on the arc itself, 1 from 0.8
      // texels inside it, 0 at 1.2 texels outside.
      const float cover = onEdge ? 1 : (corner - glm::length(intoCorner)) / kTexelsPerUnit + 0.6f;
      image.at(x, y) = Color32::Of(kWhite.WithAlpha(cover));
    }
  }
  sprite = std::make_shared<Sprite>(std::make_shared<Texture>(std::move(image)), Vec2(0.5f), kTexelsPerUnit);
  sprite->border = {corner, corner, corner, corner};
  return sprite;
}

}  // namespace fk
