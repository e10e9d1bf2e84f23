#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

// Turns the camera of the camera screen: with the phone where it knows its orientation, by gravity alone where it does
// not, and straight at the object while the camera picture is off. The viewer stands at the origin; a unit is a metre.
class ARGyroCameraController : public Component {
 public:
  // Null until the camera screen has been opened in this scene.
  static ARGyroCameraController* instance();

  // The camera is permitted, and the player has not switched it off.
  static bool IsCameraOn();
  static bool IsOrientationAvailable();

  // Sets the field of view and the first rotation.
  void InitARGyroCamera();
  void CalculateFov();
  // The nearest object in view, if any: what the camera faces when it has no compass to go by.
  void GPSCoordinateChanged(Ref<SceneObject> closestMonster);

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnLateFrame() override { Turn(); }

  Ref<SceneObject> ARCameraObject;
  // Holds the camera still, for a photo.
  bool freezeMonsters = false;

 private:
  void Turn();
  void TurnByGravity();
  void EaseTowards(Vec3 eulerAngles, float seconds);
  void FaceClosestMonster();

  bool isMotionSupported_ = false;
  bool permissionGranted_ = false;
  Quat rotationPrev_;
  Ref<SceneObject> currClosestMonster_;
};

}  // namespace fk
