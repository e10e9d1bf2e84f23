/*
 * Stops the rings around an object in a randomly drawn pose for a photo, and later gives them back
 * the pose they had. That pose waits in a field between the two calls, so PrepareForCapture has to
 * run before RestoreAfterCapture. A click on a monster or a chest hands its place index to
 * ScannerScreenActions, which goes on with the fight or the opening.
 */
#include "exploration/ar_gyro_object_holder_controller.h"

#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/animation/animator.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/presentation/decorations.h"

namespace fk {

void ARGyroObjectHolderController::PrepareForCapture() {
  if (!hasPoses()) return;
  for (int ring = 0; ring < kRingCount; ++ring) {
    poseBeforeCapture_.allRingsEulerAngles[ring] = rings[ring]->localEulerAngles();
    poseBeforeCapture_.allRingsLocalScales[ring] = rings[ring]->localScale();
  }
  // hasPoses() has ruled out an empty list; with three poses the index is 0, 1 or 2.
  PoseRings(ringPossitionsOnCapture[Random::Exclusive(0, static_cast<int>(ringPossitionsOnCapture.size()))], false);
}

void ARGyroObjectHolderController::RestoreAfterCapture() {
  if (hasPoses()) PoseRings(poseBeforeCapture_, true);
}

void ARGyroObjectHolderController::PoseRings(const ListOfEulerAngles& pose, bool spinning) {
  for (int ring = 0; ring < kRingCount; ++ring) {
    rings[ring]->SetLocalEulerAngles(pose.allRingsEulerAngles[ring]);
    rings[ring]->SetLocalScale(pose.allRingsLocalScales[ring]);
    rings[ring]->Get<GlowingRingRotator>()->SetEnabled(spinning);
  }
}

void ARGyroMonsterHolderController::ActionClick() {
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = chosenIndexInAllVisiblePlacesList;
  ScannerScreenActions::InitFight();
}

void ARGyroTreasureChestHolderController::ActionClick() {
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = chosenIndexInAllVisiblePlacesList;
  // Only built here: the visuals stay until ScannerScreenActions runs it.
  const auto vanish = [this] {
    MenuScreenToSceneObjectLinker::instance()->screenCamera->Get<CameraScreenActions>()->DeactiveARObjectVisuals(*this);
  };
  ScannerScreenActions::InitChestOpen({this, vanish});
}

void ARGyroTreasureChestHolderController::PrepareForCapture() {
  ARGyroObjectHolderController::PrepareForCapture();
  // Runs for a chest without rings too, since the base call then merely returns early.
  objectVisualHolder->GetInChildren<Animator>()->Play("float", animatorPositionOnCapture);
}

}  // namespace fk
