// Space is left-handed: x right or east, y up, z away from the viewer or north. Angles are degrees.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numbers>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
// Starts as the identity. Its constructor takes w first; QuatXyzw takes it last.
using Quat = glm::quat;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Numbers.
constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
template <class T>
constexpr T Lerp(const T& from, const T& to, float share) {
  return from + (to - from) * Clamp01(share);
}
// Where the value lies between the two, from 0 to 1.
float InverseLerp(float from, float to, float value);
// Wraps into 0 to length.
float Repeat(float value, float length);
// The shortest signed turn from one angle to the other, -180 to 180.
float DeltaAngle(float from, float to);
// Halves go to the even neighbour.
int RoundToInt(double value);

// Directions. A zero vector stays zero.
Vec3 Normalized(Vec3 vector);
float AngleBetween(Vec3 a, Vec3 b);

// Rotations. Euler angles apply z, then x, then y: +90 about y takes +z to +x, +90 about x takes +z to -y.
inline Quat QuatXyzw(float x, float y, float z, float w) { return {w, x, y, z}; }
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Each from 0 up to 360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
// Both take the short way and clamp the share.
Quat Slerp(Quat from, Quat to, float share);
Quat Nlerp(Quat from, Quat to, float share);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return Bytes(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff).WithAlpha(alpha);
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Clamped and rounded.
  std::array<std::uint8_t, 4> ToBytes() const;

  bool operator==(const Color&) const = default;
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// From its lowest corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect Around(Vec2 center, Vec2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return min() + size() / 2.0f; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction = kForward;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

// A box along the axes.
struct Bounds {
  Vec3 center;
  Vec3 size;

  static Bounds MinMax(Vec3 min, Vec3 max) { return {(min + max) / 2.0f, max - min}; }
  Vec3 extents() const { return size / 2.0f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }

  bool Contains(Vec3 point) const;
  bool Intersects(const Bounds& other) const;
  // How far along the ray it is first touched: 0 from inside, none for a miss. The box may be flat.
  std::optional<float> Intersect(const Ray& ray) const;
  void Encapsulate(const Bounds& other);
  // The smallest box around this one after the transform.
  Bounds Transformed(const Mat4& matrix) const;
};

// The points with dot(normal, point) + distance = 0. The normal points to the inner side.
struct Plane {
  Vec3 normal = kUp;
  float distance = 0;

  float DistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }
  // How far along the ray the plane lies; none when it is parallel or behind.
  std::optional<float> Intersect(const Ray& ray) const;
};

}  // namespace fk
