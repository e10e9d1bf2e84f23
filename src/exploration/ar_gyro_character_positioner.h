#pragma once

#include <vector>

#include "engine/component.h"
#include "exploration/ar_gyro_object_holder_controller.h"
#include "exploration/gps_wrapper.h"

namespace fk {

class Camera;
class Text2D;

// Stands the objects of the camera screen round the viewer, by the bearing and distance of their places, and keeps a
// target on each or an arrow pointing to it. The camera screen makes and destroys them.
class ARGyroCharacterPositioner : public Component {
 public:
  void GPSStatusChanged(GPSWrapper::UnifiedLocationServiceStatus status) { currLocationStatus_ = status; }
  void GPSCoordinateChanged(double longitude, double latitude, float accuracy);
  // Places new objects from the last position. Without a fix they are left as they are.
  void ForceCoordinatedChanged();

  static Vec3 ProjectVectorOnPlane(Vec3 planeNormal, Vec3 vector) {
    return vector - planeNormal * glm::dot(vector, planeNormal);
  }

  void OnShow() override;
  void OnHide() override;
  void OnLateFrame() override;

  Ref<Camera> ARGyroCamera;
  Ref<SceneObject> noMonstersInRangeObject;
  Ref<Text2D> noMonstersInRangeText;
  std::vector<Ref<ARGyroObjectHolderController>> ARObjects;
  // Holds the targets and arrows still, for a photo.
  bool freezePosition = false;

  double currLongitude = 0;
  double currLatitude = 0;
  float currAccuracy = 0;

 private:
  bool Accepts(double longitude, double latitude) const;
  float MetresTo(const ARGyroObjectHolderController& holder) const;
  void PlaceObjects();
  void Stand(const ARGyroObjectHolderController& holder, float metres, bool cameraOn) const;
  void OfferAction(const ARGyroObjectHolderController& holder, float metres, bool cameraOn) const;
  void ShowNoMonstersHint(bool shown);
  void ShowTarget(const ARGyroObjectHolderController& holder, const Camera& interface, Vec3 screenPoint) const;
  // Turns the arrow and gives the direction on the screen that it points to.
  Vec2 ShowArrow(const ARGyroObjectHolderController& holder, Vec3 worldPoint) const;

  GPSWrapper::UnifiedLocationServiceStatus currLocationStatus_{};
};

}  // namespace fk
