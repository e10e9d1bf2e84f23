#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/stacking.h"

namespace fk {

class DrawList;

// Names the sorting layers, back to front, before any renderer is put on one. Any other name sorts as "Default", which
// lies behind them all unless the list has it.
void SetSortingLayers(std::vector<std::string> names);

// A component that cameras draw, while it is enabled and its object is active.
//
// A camera draws its opaque meshes first. The rest follows its Stacking, by the object's position; in a tie text comes
// last, and otherwise what was made first is drawn first.
class Renderer : public Component {
 public:
  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string_view name);
  // Where it lies in the picture of a camera that sees it at this distance.
  Stacking stacking(float distance) const { return {sortingLayer_, sortingOrder, distance, serial_}; }

  // The material, which other renderers may share. Null draws as `Shader::Sprite`.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);
  Shader shader() const { return material_ ? material_->shader : Shader::Sprite; }
  // A material of this renderer alone: the first call copies the shared one.
  const std::shared_ptr<Material>& material();
  // Values that take precedence over the material's.
  ParameterBlock parameters;
  float ShaderValue(std::string_view name, float fallback) const;

  // The box around what is drawn. Always current, also on an inactive object.
  virtual Bounds localBounds() const = 0;
  virtual Bounds bounds() const;

  // Whether it is shown, with its bounds in the view of some camera. The events follow this at the end of each frame.
  // None of it needs any drawing.
  bool isVisible() const;
  Event<>& becameVisible();
  // Also raised when a visible renderer is hidden.
  Event<>& becameInvisible();

  // Adds the renderer's shapes to a camera's picture.
  virtual void Draw(DrawList& list) const = 0;

  void OnShow() override;
  void OnHide() override;

 protected:
  Renderer();
  // Counts the renderers made so far.
  uint64_t serial() const { return serial_; }

 private:
  friend class RenderScene;

  void SetVisible(bool visible);
  void WatchVisibility();

  Event<> becameVisible_;
  Event<> becameInvisible_;
  bool isWatched_ = false;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  std::string sortingLayerName_ = "Default";
  int sortingLayer_ = 0;
  uint64_t serial_;
  size_t slot_ = 0;
  bool visible_ = false;
};

// Names the sorting layer of all that stands under its object. Builders hand it to the renderers that they make there,
// and a touchable that draws nothing of its own lies on it for touch.
class SortingLayerRoot : public Component {
 public:
  std::string layerName;
};

// Cuts off what its object and all descendants draw outside a rectangle: the window of a list. Clips nest.
class ClipRect : public Component {
 public:
  // In the object's own space. The cut follows the screen's axes.
  Rect rect{-0.5f, -0.5f, 1, 1};

  void OnShow() override;
  void OnHide() override;
};

}  // namespace fk
