#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"

namespace fk {

enum class ARHitType { ExistingPlaneUsingExtent, EstimatedHorizontalPlane, FeaturePoint };
enum class ARTrackingState { NotAvailable, Limited, Normal };

// A point on a real surface, in metres, and the plane that it belongs to, if any.
struct ARAnchorPoint {
  Vec3 position;
  std::string anchorIdentifier;
};

struct ARCameraFrame {
  Vec3 position;
  Quat rotation;
  Mat4 projection;
  ARTrackingState trackingState = ARTrackingState::NotAvailable;
};

// What the game needs of a phone that can track itself in the world.
class IARSession {
 public:
  // That of this phone: null unless a platform layer has put one here, and the Android one has none.
  static std::shared_ptr<IARSession>& available();

  virtual ~IARSession() = default;

  virtual void Run(float nearClip, float farClip, bool detectPlanes) = 0;
  virtual void Pause() = 0;
  virtual ARCameraFrame cameraFrame() const = 0;
  // Nearest first.
  virtual std::vector<ARAnchorPoint> HitTest(Vec2 viewportPoint, ARHitType type) = 0;

  Event<const ARAnchorPoint&> anchorUpdated;
  Event<const ARCameraFrame&> trackingChanged;
};

}  // namespace fk
