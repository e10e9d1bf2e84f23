#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/render/material.h"

namespace fk {

class RenderTexture;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The fog over toon and unlit meshes, for all cameras: `Singleton<Fog>()`. To give one camera its own, change it in
// that camera's hooks.
struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  FogMode mode = FogMode::ExponentialSquared;
  float density = 0.01f;
  // For linear fog, in units beyond the camera's near plane.
  float startDistance = 0;
  float endDistance = 300;
};

// It takes one draw call, and a software rasteriser a millisecond or two for each figure.
enum class Smoothing { Never, OnHardware, Always };

// The six sides of what a camera sees: left, right, bottom, top, near, far.
struct ViewPlanes {
  std::array<Plane, 6> planes;

  // False only when the box lies wholly outside one of the planes.
  bool Intersects(const Bounds& bounds) const;
};

// Looks along its object's +z, whatever its scale. Every enabled camera draws each frame: those with a target texture
// first, and each group by rising depth. Each camera starts with an empty depth buffer.
class Camera : public Component {
 public:
  bool orthographic = false;
  // Half the height of the view, in units.
  float orthographicSize = 5;
  // Vertical, in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Takes the place of the projection that the values above give.
  std::optional<Mat4> customProjection;

  float depth = 0;
  // One bit for each layer that is drawn: see `MaskOf`.
  uint32_t cullingMask = ~0u;
  // With none, the camera draws over the picture of those before it.
  std::optional<Color> clearColor;
  // Null for the screen.
  std::shared_ptr<RenderTexture> targetTexture;
  // With `Shader::PlainBlack`, draws everything as a silhouette. No other shader can stand in for the rest.
  std::optional<Shader> replacementShader;
  // Where the light on toon meshes comes from, in the camera's space, so that models are lit alike from every side.
  Vec3 lightDirection{-0.45f, 0.65f, -0.6f};

  // Of the edges in the part of the picture that toon meshes cover.
  Smoothing smoothing = Smoothing::Always;

  Event<> beforeRender;
  Event<> afterRender;

  // The enabled cameras, in the order in which they draw.
  static std::vector<Ref<Camera>> All();

  // The size of the target texture, or else of the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  ViewPlanes viewPlanes() const;

  // Screen points are pixels and viewport points fractions, both from the bottom left. Their z is the distance in front
  // of the camera, negative behind it.

  Vec3 WorldToScreenPoint(Vec3 point) const;
  Vec3 WorldToViewportPoint(Vec3 point) const;
  Vec3 ScreenToWorldPoint(Vec3 point) const;
  Vec3 ScreenToWorldPoint(Vec2 point) const { return ScreenToWorldPoint(Vec3(point, 0)); }
  Vec3 ViewportToWorldPoint(Vec3 point) const;
  // Starts on the near plane.
  Ray ScreenPointToRay(Vec2 point) const;

  // Draws now, enabled or not. This opens the graphics device if nothing has been drawn yet.
  void Render();

  void OnShow() override;
  void OnHide() override;
};

}  // namespace fk
