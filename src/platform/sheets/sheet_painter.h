#pragma once

#include <map>
#include <memory>

#include "engine/component.h"
#include "platform/sheets/sheet_layout.h"

namespace fk {

class Camera;
class Sprite;

// Shows a layout over all else, through a camera of its own, and reuses its renderers from one layout to the next.
// With nothing to show it costs no drawing.
class SheetPainter : public Component {
 public:
  void Paint(const SheetLayout& layout);

  void OnCreate() override;

 private:
  template <class T>
  T& RendererFor(SceneObject& pool, int index, Vec2 position, int order);
  const std::shared_ptr<Sprite>& RoundedSprite(int radius);

  Ref<Camera> camera_;
  Ref<SceneObject> boxes_;
  Ref<SceneObject> lines_;
  std::map<int, std::shared_ptr<Sprite>> roundedSprites_;
};

}  // namespace fk
