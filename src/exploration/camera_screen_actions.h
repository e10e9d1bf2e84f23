#pragma once

#include <memory>
#include <vector>

#include "core/screen_actions_base.h"
#include "ui/touchable.h"

namespace fk {

class ARGyroCharacterPositioner;
class ARGyroObjectHolderController;
class Camera;
class GUIButton2D_SecondLayer;
class PhotoCapture;
class Sprite;
class TouchableSceneObject;

// The view of what stands at the places round the player. With the camera on and a compass it shows them all over the
// live picture; without a compass only the chosen one; and with the camera off that one before a backdrop.
//
// The start of a fight is in camera_screen_fight.cpp.
class CameraScreenActions : public ScreenActionsBase {
 public:
  // Starts the fight or the conversation at the chosen place.
  static void InitGPSFight();

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnApplicationFocusOrUnpause(bool activated);

  // Switching on with `trueAR` false shows the backdrop. Either way the objects are made anew.
  void TurnCameraOn(bool trueAR);
  void TurnCameraOff();
  void SurroundingModeButtonClick();

  // The buttons of the objects stand in the world, so a surface over the whole view passes touches on to them.
  void OnTouchCatcherDown(ITouchable* sender, TouchAndMouse touch);
  void OnTouchCatcherMove(ITouchable* sender, TouchAndMouse touch);
  void OnTouchCatcherUp(ITouchable* sender, TouchAndMouse touch);

  void DeactiveARObjectVisuals(const ARGyroObjectHolderController& holder);

  // The layer of all that stands in the world.
  static constexpr char kWorldLayer[] = "3D";
  // Also drawn by the world's cameras, but casting no shadow: the glowing rings, and the shadows themselves.
  static constexpr char kRingsLayer[] = "3D Rings";
  static constexpr char kGroundShadowLayer[] = "3D Ground Shadow";

  // Its icon shows what the next tap does.
  Ref<GUIButton2D_SecondLayer> surroundingModeButton;
  std::shared_ptr<Sprite> enableARImage, enableARImage_down, disableARImage, disableARImage_down;
  Ref<SceneObject> ARGyroCameraPartsHolder;
  Ref<SceneObject> ARMarkerHolder;
  Ref<Camera> ARGyroCamera;
  // Takes the place of the other on a phone with an AR session.
  Ref<Camera> ARKitCamera;
  Ref<ARGyroCharacterPositioner> characterPositioner;
  Ref<SceneObject> captureButton;
  Ref<PhotoCapture> photoCapture;
  Ref<SceneObject> webCamView;
  Ref<SceneObject> fakeARView;

 private:
  void ShowView(bool trueAR);
  void ChangeARButtonView(bool trueAR);
  void SwitchCamera(bool on);
  void OnPermissionAnswer(bool granted);
  void ShowCompassCalibrationDialog();

  void InitCharacterPositioner();
  ARGyroObjectHolderController& AddARObject(int placeIndex);
  void DestroyARObjects();

  TouchableSceneObject* TouchableAt(const TouchAndMouse& touch) const;
  void SetCurrentButton(TouchableSceneObject* button);

  void FreezeView(bool frozen);
  void PrepareObjectsForPhoto();
  void RestoreObjectsAfterPhoto(bool cancelled);

  Ref<Camera> activeGyroCamera_;
  // Permitted and switched on, as of the last time that the objects were made.
  bool permissionGranted_ = false;
  Ref<TouchableSceneObject> currentButton_;
  std::vector<Ref<ARGyroObjectHolderController>> posedForPhoto_;
  std::vector<Ref<SceneObject>> hiddenForPhoto_;
};

}  // namespace fk
