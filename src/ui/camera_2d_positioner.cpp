/*
 * Resizes and lowers the camera as the screen's aspect changes, and publishes the extra room to
 * layout code. OnCreate records the design size and position, from which changeView works each
 * time, so repeated changes do not add up. The deltas and the event are shared by all positioners.
 */
#include "ui/camera_2d_positioner.h"

#include <algorithm>

#include "engine/event.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {
namespace {

constexpr float kDefaultRatio = Camera2DPositioner::kDesignWidth / Camera2DPositioner::kDesignHeight;
// Reached at 4:3.
constexpr float kMaxDeltaY = 1.5f;

struct View {
  Vec2 delta;
  Event<> onReposition;
};

Camera& CameraOf(const Component& positioner) { return *Ref(positioner.object().Get<Camera>()); }

}  // namespace

float Camera2DPositioner::deltaY() { return Singleton<View>().delta.y; }

float Camera2DPositioner::deltaX() { return Singleton<View>().delta.x; }

void Camera2DPositioner::AddOnReposition(Action handler) {
  Singleton<View>().onReposition.Add(handler);
  handler();
}

void Camera2DPositioner::RemoveOnReposition(const Action& handler) {
  // Does not create the shared view merely to remove a handler from it.
  if (View* view = SingletonIfAny<View>()) view->onReposition.Remove(handler);
}

void Camera2DPositioner::changeView(float screenAspect) {
  // At 4:3 a size of 4.5 becomes 4.5 * 1.333 = 6; on a wide screen it stays 4.5.
  const float size = defaultSize_ * std::max(1.0f, kDefaultRatio / screenAspect);
  CameraOf(*this).orthographicSize = size;
  View& view = Singleton<View>();
  view.delta = {defaultSize_ * std::max(0.0f, screenAspect - kDefaultRatio), std::min(size - defaultSize_, kMaxDeltaY)};
  // Lowering by the added half height keeps the top edge in place: -1.5 + 6 = 4.5.
  object().SetLocalY(defaultPosY_ - view.delta.y);
  view.onReposition.Raise();
}

void Camera2DPositioner::OnCreate() {
  const Camera& camera = CameraOf(*this);
  // The shared view may still hold the deltas of an earlier positioner.
  Singleton<View>().delta = {};
  defaultPosY_ = object().localPosition().y;
  defaultSize_ = camera.orthographicSize;
  prevPixelWidth_ = camera.pixelWidth();
  prevPixelHeight_ = camera.pixelHeight();
}

void Camera2DPositioner::OnFirstFrame() { changeView(CameraOf(*this).aspect()); }

void Camera2DPositioner::OnFrame() {
  const Camera& camera = CameraOf(*this);
  if (camera.pixelWidth() == prevPixelWidth_ && camera.pixelHeight() == prevPixelHeight_) return;
  prevPixelWidth_ = camera.pixelWidth();
  prevPixelHeight_ = camera.pixelHeight();
  changeView(camera.aspect());
}

}  // namespace fk
