// Internal to the renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace fk {

// All that is shown, and the drawing of it by one camera. A singleton.
class RenderScene {
 public:
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  // Both in the order in which they were shown.
  std::vector<Camera*> cameras;
  std::vector<ClipRect*> clips;
  // Of thousands of renderers only a few have listeners, and only those are tested for visibility.
  std::vector<Ref<Renderer>> watched;

  // Back to front.
  std::vector<std::string> sortingLayers;
  // The clock of Stacking::serial.
  uint64_t renderersMade = 0;

  bool IsInView(const Renderer& renderer) const;
  void UpdateVisibility();

  // Runs the camera's hooks and draws between them. `screen` is what stands for the screen: null for the window.
  void Draw(Camera& camera, RenderTexture* screen);

 private:
  void Fill(DrawList& list, const Camera& camera) const;

  // In no order.
  std::vector<Renderer*> renderers_;
};

}  // namespace fk
