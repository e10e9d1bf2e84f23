/*
 * Keeps the list of shown cameras in the shared RenderScene and converts between world, viewport
 * and screen. The culling planes come from the product of projection and view matrix, while the
 * point conversions combine the object's transform with the projection, so a custom projection
 * affects them all.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/application.h"
#include "engine/render/gpu.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {

bool ViewPlanes::Intersects(const Bounds& bounds) const {
  const Vec3 extents = bounds.extents();
  // The dot product is how far the box reaches from its center along the normal, so a negative sum
  // puts even its innermost corner outside.
  return std::ranges::none_of(planes, [&](const Plane& plane) {
    return plane.DistanceTo(bounds.center) + glm::dot(glm::abs(plane.normal), extents) < 0;
  });
}

std::vector<Ref<Camera>> Camera::All() {
  std::vector<Camera*> cameras = Singleton<RenderScene>().cameras;
  // False sorts before true, which puts cameras with a target texture first. Equal depths keep the
  // order in which the cameras were shown.
  std::ranges::stable_sort(cameras, {},
                           [](Camera* camera) { return std::pair(!camera->targetTexture, camera->depth); });
  return {cameras.begin(), cameras.end()};
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }

int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::viewMatrix() const {
  // The conjugate inverts a unit quaternion. A point is moved first and rotated second.
  return glm::translate(glm::mat4_cast(glm::conjugate(object().rotation())), -object().position());
}

Mat4 Camera::projectionMatrix() const {
  if (customProjection) return *customProjection;
  if (!orthographic) return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
  const float halfWidth = orthographicSize * aspect();
  return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
}

ViewPlanes Camera::viewPlanes() const {
  const Mat4 rows = glm::transpose(projectionMatrix() * viewMatrix());
  ViewPlanes result;
  for (int side = 0; side < 6; ++side) {
    // A visible point has -w <= x <= w in clip space, so row 3 plus row 0 gives the left plane and
    // row 3 minus row 0 the right. The near plane follows the same pattern because depth here runs
    // from -w, not from 0.
    const Vec4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
    const float length = glm::length(Vec3(plane));
    result.planes[side] = {Vec3(plane) / length, plane.w / length};
  }
  return result;
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  const Vec3 seen = object().InverseTransformDirection(point - object().position());
  const Vec4 clip = projectionMatrix() * Vec4(seen, 1);
  // The z is the distance ahead, not the clip depth, because ViewportToWorldPoint needs it to undo
  // the projection.
  return {clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  return WorldToViewportPoint(point) * Vec3(pixelWidth(), pixelHeight(), 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
  // With the depth known, the projection leaves two linear equations for x and y.
  const Mat4 projection = projectionMatrix();
  const Vec4 onAxis = projection * Vec4(0, 0, point.z, 1);
  // A viewport x of 0.75 becomes 0.5, then is scaled by w. This holds only while w does not depend
  // on x or y, which a custom projection must respect too.
  const Vec2 seen = glm::inverse(glm::mat2(projection)) * ((Vec2(point) * 2.f - 1.f) * onAxis.w - Vec2(onAxis));
  return object().position() + object().TransformDirection(Vec3(seen, point.z));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
  return ViewportToWorldPoint(point / Vec3(pixelWidth(), pixelHeight(), 1));
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  // In perspective, depth 0 would turn every pixel into the camera's own position, so the
  // direction is taken between points on the two clip planes.
  const Vec3 origin = ScreenToWorldPoint(Vec3(point, nearClipPlane));
  return {origin, Normalized(ScreenToWorldPoint(Vec3(point, farClipPlane)) - origin)};
}

void Camera::Render() {
  OpenGpu().DropUnused();
  Singleton<RenderScene>().Draw(*this, nullptr);
}

void Camera::OnShow() { Singleton<RenderScene>().cameras.push_back(this); }

// The list holds raw pointers, so a camera must leave it before it is destroyed, or All would make
// a Ref from a dangling one.
void Camera::OnHide() { std::erase(Singleton<RenderScene>().cameras, this); }

}  // namespace fk
