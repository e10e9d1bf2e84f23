#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace fk {

class BoxCollider;

struct RayHit {
  Ref<BoxCollider> collider;
  Vec3 point;
  float distance = 0;
};

// A box that rays and bodies can hit, in its object's space. It may be flat, and its object may have any scale.
class BoxCollider : public Component {
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};

  BoxCollider() = default;
  explicit BoxCollider(Vec3 boxSize, Vec3 boxCenter = {}) : center(boxCenter), size(boxSize) {}

  // In the world; also valid while hidden.
  Bounds bounds() const;
  // The ray has no end. A collider that is disabled or on an inactive object is never hit.
  std::optional<RayHit> Raycast(const Ray& ray) const;
  // A new collider with the same box and enabled flag.
  BoxCollider& CopyTo(SceneObject& other) const;
};

// The nearest hit among all colliders on those layers.
std::optional<RayHit> Raycast(const Ray& ray, LayerMask layers = kAllLayers);

// Moves its object in a straight line, on game time, and reports what the object's collider runs into. The whole way
// is swept, so nothing is missed at any speed.
class Body : public Component {
 public:
  // World units a second.
  Vec3 velocity;
  LayerMask collidesWith = kAllLayers;
  // Once for each collider when the two come to touch, nearest first.
  Event<BoxCollider&> onContact;

  void OnAnimate() override;

 private:
  std::vector<Ref<BoxCollider>> touching_;
};

}  // namespace fk
