/*
 * Ties a component to the scene that draws it: showing registers it, hiding takes it out. Sorting
 * layer, material and visibility are kept here. The scene tests a renderer for visibility events
 * only after someone has asked for one of them.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/render_scene.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {

void SetSortingLayers(std::vector<std::string> names) { Singleton<RenderScene>().sortingLayers = std::move(names); }

uint64_t NextStackingSerial() { return ++Singleton<RenderScene>().renderersMade; }

// Counts from "Default": the layers Back, Default, Front give -1, 0, 1. Without a Default in the
// list, A and B give 1 and 2, which leaves 0 behind them for unknown names.
int SortingLayerIndex(std::string_view name) {
  const auto& layers = Singleton<RenderScene>().sortingLayers;
  const auto found = std::find(layers.begin(), layers.end(), name);
  const auto standard = std::find(layers.begin(), layers.end(), "Default");
  if (found == layers.end()) return 0;
  return static_cast<int>(standard == layers.end() ? found - layers.begin() + 1 : found - standard);
}

Renderer::Renderer() : serial_(NextStackingSerial()) {}

void Renderer::SetSortingLayerName(std::string_view name) {
  sortingLayerName_ = name;
  sortingLayer_ = SortingLayerIndex(name);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  // Ownership survives only when the renderer's own copy is handed back; any other material counts
  // as shared again, and `material` will copy it before use. The comparison must come before the
  // move.
  ownsMaterial_ = ownsMaterial_ && material == material_;
  material_ = std::move(material);
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!std::exchange(ownsMaterial_, true)) material_ = std::make_shared<Material>(material_ ? *material_ : Material());
  return material_;
}

float Renderer::ShaderValue(std::string_view name, float fallback) const {
  return parameters.GetFloat(name, material_ ? material_->GetFloat(name, fallback) : fallback);
}

Bounds Renderer::bounds() const { return localBounds().Transformed(object().worldMatrix()); }

bool Renderer::isVisible() const { return isShown() && Singleton<RenderScene>().IsInView(*this); }

void Renderer::SetVisible(bool visible) {
  // The flag is already updated when listeners run, and they run only on a change.
  if (std::exchange(visible_, visible) != visible) (visible ? becameVisible_ : becameInvisible_).Raise();
}

void Renderer::WatchVisibility() {
  if (!std::exchange(isWatched_, true)) Singleton<RenderScene>().watched.emplace_back(this);
}

Event<>& Renderer::becameVisible() {
  WatchVisibility();
  return becameVisible_;
}

Event<>& Renderer::becameInvisible() {
  WatchVisibility();
  return becameInvisible_;
}

void Renderer::OnShow() { Singleton<RenderScene>().Add(*this); }

void Renderer::OnHide() {
  Singleton<RenderScene>().Remove(*this);
  // A hidden renderer is reported at once, without waiting for the next test.
  SetVisible(false);
}

void ClipRect::OnShow() { Singleton<RenderScene>().clips.push_back(this); }

void ClipRect::OnHide() { std::erase(Singleton<RenderScene>().clips, this); }

}  // namespace fk
