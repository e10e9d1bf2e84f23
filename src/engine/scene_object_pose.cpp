/*
 * Stores poses relative to the parent and derives the world pose on demand. A setter marks only
 * its own object stale; worldMatrix also compares the parent's version with the one it last used,
 * so a moved ancestor is noticed when a descendant is asked. World setters convert into the
 * parent's space and then call the local ones.
 */
#include <cmath>
#include <stdexcept>

#include "engine/scene_object.h"

namespace fk {
namespace {

// Axis by axis; where the divisor is zero, the fallback's value.
Vec3 Divide(Vec3 value, Vec3 divisor, Vec3 fallback) {
  for (int axis = 0; axis < 3; ++axis) {
    value[axis] = std::abs(divisor[axis]) > 1e-12f ? value[axis] / divisor[axis] : fallback[axis];
  }
  return value;
}

}  // namespace

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
  if (!parent) {
    parent = this;
    while (parent->parent_) parent = parent->parent_;
  }
  if (parent == parent_) return;
  if (parent->IsUnder(*this)) throw std::logic_error("an object cannot be put under itself: " + Path());

  if (keep == Keep::WorldPose) {
    // This block reads the world pose through the old parent, so it has to come before Detach.
    const Vec3 scale = worldScale();
    const Quat turn = glm::normalize(glm::conjugate(parent->rotation()) * rotation());
    localPosition_ = parent->InverseTransformPoint(position());
    // The diagonal is the world scale that a local scale of 1 would get under the new parent. If
    // that is 2 and the world scale was 6, the local scale becomes 3; where it is zero, the old
    // local scale stays.
    const glm::mat3 inherited =
        glm::mat3_cast(glm::conjugate(rotation())) * glm::mat3(parent->worldMatrix()) * glm::mat3_cast(turn);
    localRotation_ = turn;
    localScale_ = Divide(scale, {inherited[0].x, inherited[1].y, inherited[2].z}, localScale_);
  }
  parent->children_.push_back(Detach());
  parent_ = parent;
  // Needed because the new parent's version may happen to equal the remembered one.
  InvalidatePose();
  RefreshActivity();
}

void SceneObject::SetLocalPosition(Vec3 position) {
  if (std::exchange(localPosition_, position) != position) InvalidatePose();
}

void SceneObject::SetLocalRotation(Quat rotation) {
  if (localRotation_ == rotation) return;
  // Conjugates serve as inverses in this code, which holds only for unit quaternions.
  localRotation_ = glm::normalize(rotation);
  InvalidatePose();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (std::exchange(localScale_, scale) != scale) InvalidatePose();
}

void SceneObject::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

Quat SceneObject::rotation() const {
  worldMatrix();
  return worldRotation_;
}

Vec3 SceneObject::worldScale() const {
  // Reading the diagonal keeps the sign of a scale such as -2, which the length of a column would
  // lose.
  const glm::mat3 unturned = glm::mat3_cast(glm::conjugate(rotation())) * glm::mat3(worldMatrix());
  return {unturned[0].x, unturned[1].y, unturned[2].z};
}

std::uint32_t SceneObject::poseVersion() const {
  worldMatrix();
  return poseVersion_;
}

const Mat4& SceneObject::worldMatrix() const {
  // Brings all ancestors up to date first, so the parent's fields can be read directly below.
  const std::uint32_t parentVersion = parent_ ? parent_->poseVersion() : 0;
  if (!poseIsStale_ && parentVersion == parentPoseVersion_) return worldMatrix_;
  parentPoseVersion_ = parentVersion;
  Mat4 local = glm::mat4_cast(localRotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale_[axis];
  local[3] = Vec4(localPosition_, 1);
  worldMatrix_ = parent_ ? parent_->worldMatrix_ * local : local;
  // Kept apart from the matrix, from which a zero scale would erase it.
  worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
  poseIsStale_ = false;
  ++poseVersion_;
  return worldMatrix_;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  // Undoes one level at a time, from the top down, as a matrix with a zero scale has no inverse.
  // At position 10 with scale 2, world 14 becomes (14 - 10) / 2 = 2.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return Divide(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_, Vec3());
}

}  // namespace fk
