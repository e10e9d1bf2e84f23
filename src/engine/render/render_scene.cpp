/*
 * Keeps the shown renderers and draws them for a camera. `Draw` raises the camera's hooks around
 * `Fill`, which culls, sorts and clips the renderers and lets each add its shapes to a list that
 * is then submitted. `UpdateVisibility` tests the watched renderers against the cameras and raises
 * their events, apart from any drawing.
 */
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene.h"

namespace fk {
namespace {

enum class Queue { Masks, Opaque, Blended };

struct Entry {
  Queue queue;
  Stacking stacking;
  const Renderer* renderer;

  // Entries that agree in this are tied.
  auto place() const { return std::tuple(queue, stacking.place()); }
};

bool IsDrawnBefore(const Entry& a, const Entry& b) {
  return a.queue != b.queue ? a.queue < b.queue : IsBelow(a.stacking, b.stacking);
}

Queue QueueOf(Shader shader) {
  return shader == Shader::DepthMask ? Queue::Masks : IsOpaque(shader) ? Queue::Opaque : Queue::Blended;
}

bool Draws(const Camera& camera, const Renderer& renderer) {
  return camera.cullingMask & MaskOf(renderer.object().layer);
}

}  // namespace

void RenderScene::Add(Renderer& renderer) {
  renderer.slot_ = renderers_.size();
  renderers_.push_back(&renderer);
}

void RenderScene::Remove(Renderer& renderer) {
  // The last renderer moves into the gap, which takes constant time but changes the order. Its
  // slot must follow, or its own removal would hit another entry. Removing the last one just
  // assigns it to itself.
  renderers_.back()->slot_ = renderer.slot_;
  renderers_[renderer.slot_] = renderers_.back();
  renderers_.pop_back();
}

bool RenderScene::IsInView(const Renderer& renderer) const {
  return std::ranges::any_of(cameras, [&](const Camera* camera) {
    return Draws(*camera, renderer) && camera->viewPlanes().Intersects(renderer.bounds());
  });
}

void RenderScene::UpdateVisibility() {
  std::erase_if(watched, [](const Ref<Renderer>& renderer) { return !renderer; });
  // A listener may watch further renderers.
  for (const Ref<Renderer>& renderer : std::vector(watched)) {
    // A listener called earlier in the loop may have left this reference null, so it is tested
    // again.
    if (renderer) Guarded(renderer->object().name, [&] { renderer->SetVisible(renderer->isVisible()); });
  }
}

void RenderScene::Draw(Camera& camera, RenderTexture* screen) {
  Guarded(camera.object().name, [&] { camera.beforeRender.Raise(); });
  DrawList list(OpenGpu(), camera);
  Fill(list, camera);
  if (camera.targetTexture) {
    list.Submit(camera.targetTexture.get(), camera.clearColor);
  } else {
    // On the screen the clear colour is made opaque; a target texture keeps its alpha.
    list.Submit(screen, camera.clearColor ? std::optional(camera.clearColor->WithAlpha(1)) : std::nullopt);
  }
  Guarded(camera.object().name, [&] { camera.afterRender.Raise(); });
}

void RenderScene::Fill(DrawList& list, const Camera& camera) const {
  const ViewPlanes planes = camera.viewPlanes();
  // The third row of the view matrix, which turns a world position into its depth by one dot
  // product.
  const Vec4 toDepth = glm::transpose(list.view())[2];
  std::vector<Entry> entries;
  for (const Renderer* renderer : renderers_) {
    if (!Draws(camera, *renderer) || !planes.Intersects(renderer->bounds())) continue;
    const float depth = glm::dot(toDepth, renderer->object().worldMatrix()[3]);
    // A NaN compares false with everything, which would break the strict order that the sort
    // requires.
    if (std::isnan(depth)) continue;
    // Opaque things go from near to far, so that the depth test rejects what they hide; the rest lie by their
    // stacking, as they do for touch.
    const Queue queue = QueueOf(renderer->shader());
    entries.push_back({queue, renderer->stacking(queue == Queue::Blended ? depth : -depth), renderer});
  }
  std::ranges::sort(entries, IsDrawnBefore);
  OpenGpu().stats.renderers += static_cast<int>(entries.size());

  std::vector<std::pair<const SceneObject*, PixelBox>> windows;
  for (const ClipRect* clip : clips) {
    windows.emplace_back(&clip->object(), list.PixelsOf(clip->rect, clip->object().worldMatrix()));
  }
  const PixelBox everything = list.clip;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Text of one tie is finished only when the place changes, so it lies above whatever else
    // shares that place.
    if (i > 0 && entries[i].place() != entries[i - 1].place()) list.FinishText();
    const Renderer& renderer = *entries[i].renderer;
    list.clip = everything;
    // Every clip that the renderer stands under narrows the box; if nothing is left, drawing is
    // skipped.
    for (const auto& [owner, window] : windows) {
      if (renderer.object().IsUnder(*owner)) list.clip = list.clip.Within(window);
    }
    if (!list.clip.empty()) renderer.Draw(list);
  }
}

}  // namespace fk
