/*
 * Does the arithmetic behind angles, rotations, colours, boxes and planes. Many functions catch a
 * degenerate input first, such as equal ends or a zero vector, and give it a plain result instead
 * of dividing by zero. The rotation helpers lean on each other: a zero axis becomes a zero vector
 * in Normalized and then the identity in AngleAxis.
 */
#include "engine/math.h"

#include <cmath>
#include <limits>

namespace fk {
namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float Repeat(float value, float length) {
  // Floor rounds down, so negative values wrap too: -30 with length 360 becomes 330. A tiny
  // negative value can round to exactly 360, which the next line turns into 0.
  const float wrapped = value - std::floor(value / length) * length;
  return wrapped >= length || wrapped < 0 ? 0 : wrapped;
}

float DeltaAngle(float from, float to) {
  // From 10 to 350 this is 340, which becomes -20. A half turn stays +180.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

int RoundToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // Clamping does not remove a NaN, and converting one to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vec3();
}

// The lengths of both vectors cancel out, so they need not be unit, and small angles stay more
// exact than with an arc cosine.
float AngleBetween(Vec3 a, Vec3 b) { return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b))); }

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == Vec3() ? Quat() : glm::angleAxis(glm::radians(degrees), unit);
}

Quat Euler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // The horizontal length of the turned forward axis. Near 0 that axis no longer tells the yaw.
  const double level = std::hypot(axes[2].x, axes[2].z);
  glm::dvec3 radians(std::atan2(-axes[2].y, level), 0, 0);
  if (level > 1e-5) {
    radians.y = std::atan2(axes[2].x, axes[2].z);
    radians.z = std::atan2(axes[0].y, axes[1].y);
  } else {
    // Looking straight up or down, yaw and roll are the same turn.
    radians.y = std::atan2(-axes[0].z, axes[0].x);
  }
  const Vec3 degrees = glm::degrees(radians);
  return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3()) return {};
  const Vec3 x = Normalized(glm::cross(up, z));
  // With up along the view there is no sideways direction, so the roll is left to the shortest
  // turn.
  if (x == Vec3()) return FromToRotation(kForward, z);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  Vec3 axis = glm::cross(from, to);
  // Opposite vectors have no cross product but still need an axis at right angles: from +z to -z
  // this gives +y, and a half turn about it.
  if (glm::length(axis) <= kTiny) axis = glm::cross(from, std::abs(from.x) < 0.9f ? kRight : kUp);
  return AngleAxis(AngleBetween(from, to), axis);
}

Quat Slerp(Quat from, Quat to, float share) { return glm::normalize(glm::slerp(from, to, Clamp01(share))); }

Quat Nlerp(Quat from, Quat to, float share) {
  // A quaternion and its negative are the same rotation, so flipping one picks the shorter way.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(glm::lerp(from, to, Clamp01(share)));
}

std::array<std::uint8_t, 4> Color::ToBytes() const {
  // A NaN fails the comparison and becomes 0. A value of 0.5 gives 127.5 + 0.5 = 128.
  const auto byte = [](float value) { return static_cast<std::uint8_t>(value > 0 ? Clamp01(value) * 255 + 0.5f : 0); };
  return {byte(r), byte(g), byte(b), byte(a)};
}

bool Bounds::Contains(Vec3 point) const { return Intersects({point, Vec3()}); }

bool Bounds::Intersects(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents() + other.extents()));
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
  const Vec3 low = min() - ray.origin;
  const Vec3 high = max() - ray.origin;
  float enter = 0;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float step = ray.direction[axis];
    // A ray along the slab never crosses its faces, and 0 / 0 would give NaN for an origin on one.
    if (step == 0) {
      if (low[axis] > 0 || high[axis] < 0) return std::nullopt;
      continue;
    }
    // The ray is inside the box from the last slab it enters to the first it leaves. Starting at 0
    // rules out boxes behind it.
    enter = std::max(enter, std::min(low[axis] / step, high[axis] / step));
    leave = std::min(leave, std::max(low[axis] / step, high[axis] / step));
  }
  return enter <= leave ? std::optional(enter) : std::nullopt;
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = MinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  Vec3 worldSize;
  // Adds up how far each turned edge reaches along the world axes. A unit cube turned 45 degrees
  // about y becomes 1.41 wide in x and z.
  for (int axis = 0; axis < 3; ++axis) worldSize += glm::abs(Vec3(matrix[axis]) * size[axis]);
  return {Vec3(matrix * Vec4(center, 1)), worldSize};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
  const float approach = glm::dot(normal, ray.direction);
  if (std::abs(approach) < kTiny) return std::nullopt;
  const float along = -DistanceTo(ray.origin) / approach;
  return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace fk
