/*
 * Paints the simulated camera's picture from the phone's heading and pitch. Update compares the
 * current pose with the last one drawn and calls DrawScenery only if they differ. DrawScenery
 * fills each row with sky or ground first, then paints the skyline over it column by column. Rows
 * count upwards: a higher row shows a higher elevation.
 */
#include "platform/camera_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr int kWidth = CameraTexture::kWidth;
constexpr int kHeight = CameraTexture::kHeight;

constexpr Color kZenith = Color::Hex(0x4f9be6);
constexpr Color kHaze = Color::Hex(0xd8eefb);
constexpr Color kFarGround = Color::Hex(0xa9cf8b);
constexpr Color kNearGround = Color::Hex(0x5b9c47);
// Degrees from the horizon over which the sky and the ground reach their full colour.
constexpr float kGradientDegrees = 30;

// A ring of buildings. Their width divides a full turn, and all three sizes are degrees.
struct Skyline {
  float width;
  float lowest;
  float highest;
  Color color;
};
constexpr Skyline kSkylines[] = {
    {3, 3, 10, Color::Hex(0xaec4de)},
    {5, 1.5f, 6.5f, Color::Hex(0x8d9bbd)},
    {8, 0, 3, Color::Hex(0xc79a86)},
};

// From 0 to 1, and always the same for the same number.
float Scatter(std::uint32_t number) {
  // Adding 1 keeps the number 0 from hashing to 0. The arithmetic is unsigned, so overflow wraps
  // and is well defined.
  number = (number + 1) * 0x9e3779b1u;
  number = (number ^ number >> 15) * 0x85ebca6bu;
  return static_cast<float>(number >> 16) / 0xffff;
}

// The distance in pixels at which the picture spans the view angle: 640 pixels at 60 degrees give
// 320 / tan(30°), about 554.
float FocalLength(int pixels, float viewAngle) { return pixels / 2.0f / std::tan(glm::radians(viewAngle / 2)); }

Image DrawScenery(float heading, float pitch) {
  const float focalX = FocalLength(kWidth, CameraTexture::kHorizontalAngle);
  const float focalY = FocalLength(kHeight, CameraTexture::kVerticalAngle);
  // A positive pitch raises the horizon: at 10 degrees it moves from row 240 to about 337. The
  // limit of 80 degrees keeps the tangent away from 90, where it grows without bound and changes
  // sign.
  const auto rowOf = [&](float elevation) {
    const float offAxis = std::clamp(elevation + pitch, -80.0f, 80.0f);
    return std::clamp(RoundToInt(kHeight / 2.0f + focalY * std::tan(glm::radians(offAxis))), 0, kHeight);
  };

  Image image(kWidth, kHeight);
  Color32* const pixels = image.pixels().data();
  for (int y = 0; y < kHeight; ++y) {
    const float elevation = glm::degrees(std::atan((y + 0.5f - kHeight / 2.0f) / focalY)) - pitch;
    const float share = std::abs(elevation) / kGradientDegrees;
    const Color color = elevation > 0 ? Lerp(kHaze, kZenith, share) : Lerp(kFarGround, kNearGround, share);
    std::fill_n(pixels + y * kWidth, kWidth, Color32::Of(color));
  }

  // Walls stay upright, with the bearing that their column has at the horizon.
  const int horizon = rowOf(0);
  for (int x = 0; x < kWidth; ++x) {
    const float aside = std::atan((x + 0.5f - kWidth / 2.0f) / focalX * std::cos(glm::radians(pitch)));
    const float bearing = Repeat(heading + glm::degrees(aside), 360);
    // Later rings paint over earlier ones, so the table must run from the back of the skyline to
    // the front.
    for (const Skyline& ring : kSkylines) {
      // The offset gives each ring its own range of numbers, so that their heights are unrelated.
      // Bearing 100 in the ring of width 5 is building 20 + 1800 = 1820.
      const auto building = static_cast<std::uint32_t>(bearing / ring.width) + static_cast<int>(ring.width) * 360;
      // A flat picture stretches towards its sides, so the roof's angle grows there: 3 degrees at
      // 30 degrees aside become about 3.5.
      const int roof = rowOf(Lerp(ring.lowest, ring.highest, Scatter(building)) / std::cos(aside));
      const Color32 wall = Color32::Of((ring.color * Lerp(0.9f, 1.05f, Scatter(building * 7))).WithAlpha(1));
      for (int y = horizon; y < roof; ++y) pixels[y * kWidth + x] = wall;
    }
  }
  return image;
}

}  // namespace

void CameraTexture::Play() {
  isPlaying_ = true;
  Update();
}

void CameraTexture::Update() {
  const SimulatedPhone& phone = SimulatedPhone::instance();
  const Vec2 pose{phone.heading(), phone.pitch()};
  // Before the first picture drawnPose_ is empty and equals no pose, so that one is always drawn.
  if (!isPlaying_ || drawnPose_ == pose) return;
  drawnPose_ = pose;
  SetImage(DrawScenery(pose.x, pose.y));
}

}  // namespace fk
