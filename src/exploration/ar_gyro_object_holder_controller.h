#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Text2D;

// Carries the monster or the chest of one place on the camera screen, with its buttons and what points to it.
// ARGyroCharacterPositioner moves the parts.
class ARGyroObjectHolderController : public Component {
 public:
  static constexpr int kRingCount = 3;
  // How far the middle of the object lies above the origin of stuff3D, in that object's units.
  static constexpr float kCentreHeight = 1.32f;

  // A pose of the rings.
  struct ListOfEulerAngles {
    std::array<Vec3, kRingCount> allRingsEulerAngles;
    std::array<Vec3, kRingCount> allRingsLocalScales;
  };

  virtual void ActionClick() {}
  // For a photo the rings stop in a pose that does not hide the face.
  virtual void PrepareForCapture();
  virtual void RestoreAfterCapture();

  // In the world. The first button serves while the camera is on, the second while it is off.
  Ref<SceneObject> stuff3D;
  Ref<SceneObject> objectVisualHolder;
  Ref<SceneObject> actionButtonHolder;
  Ref<SceneObject> actionButtonHolderNoAR;
  Ref<SceneObject> goCloserInfo;
  // Three, or none.
  std::vector<Ref<SceneObject>> rings;
  std::vector<ListOfEulerAngles> ringPossitionsOnCapture;

  // In the interface: the target while the object is on screen, the arrow while it is not.
  Ref<SceneObject> stuff2D;
  Ref<SceneObject> recognitionTarget;
  Ref<Text2D> recognitionTargetDistanceText;
  Ref<SceneObject> directionArrow;
  Ref<SceneObject> directionArrowDistanceTextObject;
  Ref<Text2D> directionArrowDistanceText;

  // Longitude and latitude.
  Vec2 globalPosition;
  int chosenIndexInAllVisiblePlacesList = -1;

 private:
  bool hasPoses() const { return !rings.empty() && !ringPossitionsOnCapture.empty(); }
  void PoseRings(const ListOfEulerAngles& pose, bool spinning);

  ListOfEulerAngles poseBeforeCapture_;
};

class ARGyroMonsterHolderController : public ARGyroObjectHolderController {
 public:
  void ActionClick() override;
};

class ARGyroTreasureChestHolderController : public ARGyroObjectHolderController {
 public:
  void ActionClick() override;
  void PrepareForCapture() override;

  // The moment of the floating that photos show, from 0 to 1.
  float animatorPositionOnCapture = 0;
};

}  // namespace fk
