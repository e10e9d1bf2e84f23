/*
 * Tests rays against boxes and moves bodies while reporting what they run into. The free Raycast
 * asks each collider in the chosen layers and keeps the nearest hit. A Body sweeps its own bounds
 * along the frame's step, then moves the whole step whatever it met, and raises contacts last. It
 * remembers what it touched in the previous frame, so that a lasting contact is raised once.
 */
#include "engine/collider.h"

#include <algorithm>

#include "engine/clock.h"

namespace fk {

Bounds BoxCollider::bounds() const { return Bounds{center, size}.Transformed(object().worldMatrix()); }

std::optional<RayHit> BoxCollider::Raycast(const Ray& ray) const {
  if (!enabled() || !object().activeInHierarchy()) return std::nullopt;

  // The test is made along the box's own axes but in world units, which needs no inverse of a scale that may be zero.
  const Vec3 offset = ray.origin - object().TransformPoint(center);
  const glm::mat3 turn = glm::mat3_cast(object().rotation());
  Ray local;
  Bounds box;
  int flatAxes = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec3 column(object().worldMatrix()[i]);
    const float scale = glm::length(column);
    // A column scaled to zero has lost its direction, so the rotation supplies it.
    const Vec3 axis = scale > 0 ? column / scale : turn[i];
    local.origin[i] = glm::dot(offset, axis);
    local.direction[i] = glm::dot(ray.direction, axis);
    box.size[i] = std::abs(size[i]) * scale;
    // A box flat along one axis is a plate and can be hit; flat along two it is a line or a point
    // and cannot.
    flatAxes += box.size[i] == 0;
  }
  const std::optional<float> distance = flatAxes > 1 ? std::nullopt : box.Intersect(local);
  if (!distance) return std::nullopt;
  // Only the ray's direction was projected, not rescaled, so the distance is applied to the world
  // ray.
  return RayHit{const_cast<BoxCollider*>(this), ray.At(*distance), *distance};
}

BoxCollider& BoxCollider::CopyTo(SceneObject& other) const {
  BoxCollider& copy = other.Add<BoxCollider>(size, center);
  copy.SetEnabled(enabled());
  return copy;
}

std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers) {
  std::optional<RayHit> nearest;
  for (const BoxCollider* collider : FindComponents<BoxCollider>()) {
    if (!(layers & MaskOf(collider->object().layer))) continue;
    const std::optional<RayHit> hit = collider->Raycast(ray);
    // At equal distances the collider found first stays.
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

void Body::OnAnimate() {
  const Vec3 step = velocity * Time::delta();
  const BoxCollider* own = object().Get<BoxCollider>();
  std::vector<RayHit> hits;
  if (own && own->enabled()) {
    const Bounds start = own->bounds();
    for (BoxCollider* other : FindComponents<BoxCollider>()) {
      if (other == own || !other->enabled() || !(collidesWith & MaskOf(other->object().layer))) continue;
      Bounds grown = other->bounds();
      // Growing the other box by this one's size reduces the sweep to a ray from the centre. With
      // sizes 2 and 4, centres at 0 and 10 and a step of 14, the grown box begins at 7, so the
      // share is 0.5.
      grown.size += start.size;
      const std::optional<float> share = grown.Intersect({start.center, step});
      if (share && *share <= 1) hits.push_back({other, start.center + step * *share, *share});
    }
  }
  object().SetPosition(object().position() + step);

  // Contacts are raised in the order in which the body meets them along its way.
  std::ranges::stable_sort(hits, {}, &RayHit::distance);
  // The old list is taken out whole, and the new one holds just this frame's hits. A collider left
  // for one frame therefore raises a new contact on return.
  const std::vector<Ref<BoxCollider>> before = std::exchange(touching_, {});
  for (const RayHit& hit : hits) {
    touching_.push_back(hit.collider);
    if (std::ranges::find(before, hit.collider.get(), &Ref<BoxCollider>::get) == before.end()) {
      onContact.Raise(*hit.collider);
    }
  }
}

}  // namespace fk
