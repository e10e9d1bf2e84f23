#pragma once

#include <string>
#include <string_view>

#include "core/screen_actions_base.h"
#include "exploration/ar_kit_session_controls.h"
#include "ui/touchable.h"

namespace fk {

class Animator;
struct ARAnchorPoint;

// The controller of the AR screen, where the player stands the current monster on a real surface and takes its photo.
// On a phone without an AR session it goes straight back.
class ARScreenActions : public ScreenActionsBase {
 public:
  // Of the monster, and of the collider that takes its taps.
  static constexpr char kLayer[] = "3D";

  Ref<Camera> ARCamera;
  // Hidden until the monster has been placed.
  Ref<SceneObject> ARHolder;
  // Under ARHolder. It has a BoxCollider.
  Ref<SceneObject> monsterHolder;
  // The buttons, which photos leave out, and the logo, which only they show.
  Ref<SceneObject> UIObjects;
  Ref<SceneObject> fendrakeIcon;
  // The hints.
  Ref<SceneObject> tapPointer;
  Ref<SceneObject> notPlacedImage;
  Ref<SceneObject> notPlacedTextObject;

  static bool IsSupported() { return ARKitWorldSessionControls().IsSupported(); }
  // A dialog whose button leaves the screen. The text may be empty.
  static void ShowFailure(std::string_view titleId, std::string_view textId, bool isImportant);

  void ShowMonster(int monsterId);
  void DestroyMonster(const Ref<SceneObject>& monster);
  void PlaySelfAnimation();

  // A tap on the monster has it perform, and any other places it.
  void ScreenTouch(ITouchable* sender, TouchAndMouse touch);
  void ScaleClick();
  void CaptureClick();
  void CancelCapture();

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void OnFrame() override;

 private:
  void OnApplicationFocusOrUnpause(bool activated);
  void StartSession();
  Routine CameraAvailableAfter(float seconds);

  Routine Place(Vec2 screenPoint);
  bool TryPlaceMonsterAtScreenPoint(Vec2 screenPoint);
  void StandAt(Vec3 position);
  void UpdateMonsterHeight(const ARAnchorPoint& anchor);
  void ShowNotPlaced(bool shown);

  Routine TakeSnapshot();
  void DressForPhoto(bool dressed);

  ARKitWorldSessionControls ARKitControls_;
  int currentMonsterId_ = -1;
  Ref<SceneObject> currentMonsterVisual_;
  Ref<Animator> currentMonsterAnimator_;
  std::string currentAnchorId_;
  RoutineHandle placingRoutine_;
  RoutineHandle captureRoutine_;
  bool isCapturingNow_ = false;
};

}  // namespace fk
