/*
 * Shows the places around the player as objects over the camera picture, or only the chosen one
 * when the camera or the direction is not available. Entering, regaining focus and switching the
 * mode all go through ShowView, which sets up the picture, builds the objects anew and hands them
 * to characterPositioner. Losing focus and leaving turn the camera off. Where an AR session is
 * supported its camera replaces the gyro camera, and touches are cast as rays from whichever is
 * active. For photos, photoCapture calls back into this class to freeze, strip and pose the
 * objects.
 */
#include "exploration/camera_screen_actions.h"

#include <utility>

#include "core/devices/motion.h"
#include "core/devices/permissions.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "exploration/ar_gyro_camera_controller.h"
#include "exploration/ar_gyro_character_positioner.h"
#include "exploration/ar_kit_session_controls.h"
#include "exploration/gps_status_handler.h"
#include "exploration/photo_capture.h"
#include "exploration/scanner_screen_actions.h"
#include "exploration/webcam_texture_applier.h"
#include "social/facebook.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Motion = qrvPlugin::Motion::CrossPlatform;
using Permissions = qrvPlugin::Permissions::CrossPlatform;
using qrvPlugin::Permissions::AndroidPermissionGranter;
using qrvPlugin::Permissions::Permission;
using qrvPlugin::Permissions::PermissionStatus;

// In metres: a little beyond the farthest object.
constexpr float kSessionFarClip = ScannerScreenActions::scannerShortRadiusInKilometers * 1000 + 10;

ARKitSessionControls& ARKitControls() { return Singleton<ARKitSessionControls>(); }

}  // namespace

void CameraScreenActions::OnCreate() {
  // The field is read when photoCapture asks, not now, because InitCharacterPositioner sets it
  // again with each change of view.
  photoCapture->permissionGranted = {this, [this] { return permissionGranted_; }};
  photoCapture->arSessionRunning = [] { return ARKitControls().ARKitRunning(); };
  photoCapture->freezeView = {this, &CameraScreenActions::FreezeView};
  photoCapture->prepareObjects = {this, &CameraScreenActions::PrepareObjectsForPhoto};
  photoCapture->restoreObjects = {this, &CameraScreenActions::RestoreObjectsAfterPhoto};
}

void CameraScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, &CameraScreenActions::OnApplicationFocusOrUnpause);
  // The screen comes first, because the preview must be running to tell its field of view.
  ScannerScreenActions::ShowScreenWithBars(*MenuScreenToSceneObjectLinker::instance()->screenCamera, true);
  ShowView(ARGyroCameraController::IsCameraOn());
  GPSWrapper::StartGPS();
  GPSWrapper::AddOnGPSStatusChanged(&GPSStatusHandler::GPSStatusChanged);
  captureButton->SetActive(qrvPlugin::Facebook::CrossPlatform::IsFacebookSupported());
  ShowCompassCalibrationDialog();
  photoCapture->CancelCapture();
}

void CameraScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  ManagerComponent::instance().onApplicationFocusOrUnpause.RemoveAllOf(*this);
  // A permission request may still be open. Its answer must not switch the camera on after the
  // screen has closed, and the loading screen that it put up has to be taken down here instead.
  AndroidPermissionGranter::permissionRequestCallback().RemoveAllOf(*this);
  LoadingScreenManager::instance().HideLoadingScreen(false);
  photoCapture->CancelCapture();
  TurnCameraOff();
  ARMarkerHolder->SetActive(false);
  ScannerScreenActions::ShowScreenWithBars(*MenuScreenToSceneObjectLinker::instance()->screenCamera, false);
  GPSWrapper::RemoveOnGPSStatusChanged(&GPSStatusHandler::GPSStatusChanged);
  GPSWrapper::StopGPS();
  DestroyARObjects();
}

void CameraScreenActions::OnFrame() {
  if (ARKitControls().ARKitRunning()) ARKitControls().Update(ARKitCamera.get());
}

void CameraScreenActions::OnApplicationFocusOrUnpause(bool activated) {
  if (activated) {
    ShowCompassCalibrationDialog();
    // Losing focus has turned the camera off, so the whole view is set up again, objects included.
    ShowView(ARGyroCameraController::IsCameraOn());
  } else {
    photoCapture->CancelCapture();
    TurnCameraOff();
  }
}

void CameraScreenActions::ShowView(bool trueAR) {
  TurnCameraOn(trueAR);
  ChangeARButtonView(trueAR);
}

void CameraScreenActions::TurnCameraOn(bool trueAR) {
  if (!trueAR) {
    TurnCameraOff();
  } else if (ARKitControls().IsSupported()) {
    ARGyroCameraPartsHolder->SetActive(false);
    ARKitCamera->object().SetActive(true);
    ARKitControls().StartARSession(ARKitCamera->nearClipPlane, kSessionFarClip);
    webCamView->SetActive(false);
  } else {
    webCamView->SetActive(true);
  }
  // Has to come after the branches: TurnCameraOff hides fakeARView, which is just what the view
  // without the camera needs.
  fakeARView->SetActive(!trueAR);

  InitCharacterPositioner();
  auto* const controller = ARGyroCameraController::instance();
  // While the session's camera is in use the gyro parts are inactive, and are left alone.
  if (controller && ARGyroCameraPartsHolder->activeSelf()) controller->InitARGyroCamera();
  // Comes after InitCharacterPositioner so that it reaches the new objects.
  characterPositioner->ForceCoordinatedChanged();
}

void CameraScreenActions::TurnCameraOff() {
  if (ARKitControls().IsSupported()) {
    ARKitCamera->object().SetActive(false);
    if (ARKitControls().ARKitRunning()) ARKitControls().PauseARSession();
    // Undoes the change of cameras in TurnCameraOn. The view without the camera needs these parts
    // too, as the gyro camera then draws the objects.
    ARGyroCameraPartsHolder->SetActive(true);
  }
  webCamView->SetActive(false);
  fakeARView->SetActive(false);
}

void CameraScreenActions::ChangeARButtonView(bool trueAR) {
  GUIButton2D_SecondLayer& button = *surroundingModeButton;
  // The button offers the opposite of the present mode, so it shows the disabling image while the
  // camera is on. The visible sprite is set along with the one for the released state, so the
  // change does not wait for a press.
  button.secondLayer->sprite = button.secondLayerUpSprite = trueAR ? disableARImage : enableARImage;
  button.secondLayerDownSprite = trueAR ? disableARImage_down : enableARImage_down;
}

void CameraScreenActions::SurroundingModeButtonClick() {
  const Ref<WebcamTextureApplier> preview = WebcamTextureApplier::instance();
  // Any of these signs means that the camera is in use, and the tap turns it off. Otherwise the
  // tap is a wish to turn it on, and the permission decides how to go on.
  if (permissionGranted_ || ARKitControls().ARKitRunning() || (preview && preview->CameraIsRunning())) {
    SwitchCamera(false);
  } else if (Permissions::IsPermissionGranted(Permission::CAMERA) == PermissionStatus::BLOCKEDORNEVERASKED) {
    // The settings page gives no answer to wait for.
    AndroidPermissionGranter::ShowAppSettings();
  } else {
    LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
    // The listener is added before the request, in case the answer comes during the call.
    AndroidPermissionGranter::permissionRequestCallback().Add(this, &CameraScreenActions::OnPermissionAnswer);
    Permissions::RequestPermission(Permission::CAMERA);
  }
}

void CameraScreenActions::OnPermissionAnswer(bool granted) {
  // Each request adds the listener again, so it is removed with the answer; left in place, it
  // would pile up.
  AndroidPermissionGranter::permissionRequestCallback().RemoveAllOf(*this);
  // A refusal is stored as well, and leads to the view without the camera.
  SwitchCamera(granted);
  LoadingScreenManager::instance().HideLoadingScreen(false);
}

void CameraScreenActions::SwitchCamera(bool on) {
  AllPersistentInfo::instance().ARCameraEnabled = on;
  ShowView(on);
}

void CameraScreenActions::ShowCompassCalibrationDialog() {
  if (!ARGyroCameraController::IsOrientationAvailable() || Motion::IsCompassCalibrated()) return;
  DialogsManager::instance().ShowDisappearingDialog({
      .onCancel =
          [] {
            GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowScannerScreen;
            return true;
          },
      .autoDisappearCheck = [] { return Motion::IsCompassCalibrated(); },
      .headerIcon = VisualItemsLoader::LoadIcon("compass"),
      .headerText = Translate("CALIBRATE_COMPASS_HEADER"),
      .subheaderText = Translate("CALIBRATE_COMPASS_SUBTITLE"),
      .contentImage = VisualItemsLoader::LoadIcon("CompassCalibrate"),
      .cancelButtonText = Translate("CANCEL"),
  });
}

void CameraScreenActions::InitCharacterPositioner() {
  // The list is filled again below. Without this, each change of view would add a second copy of
  // the objects.
  DestroyARObjects();
  // Asked again rather than taken from ShowView, which is why SwitchCamera stores the setting
  // before it calls that method.
  permissionGranted_ = ARGyroCameraController::IsCameraOn();
  const bool hasSession = ARKitControls().IsSupported();
  activeGyroCamera_ = hasSession && permissionGranted_ ? ARKitCamera : ARGyroCamera;
  characterPositioner->ARGyroCamera = activeGyroCamera_;
  characterPositioner->object().SetActive(true);

  // Showing all the places takes a known viewing direction, from the session or from the
  // orientation sensor. Without one, or without the camera, the chosen place alone is shown, if
  // there is one.
  if (permissionGranted_ && (hasSession || ARGyroCameraController::IsOrientationAvailable())) {
    for (int index = 0; index < std::ssize(ScannerScreenActions::allVisiblePlaces()); ++index) {
      // No two overlays share a depth.
      SceneObject& overlay = *AddARObject(index).stuff2D;
      // The first overlay stays where it is, and the one with index 3 moves three units along
      // kForward.
      overlay.SetPosition(overlay.position() + kForward * static_cast<float>(index));
    }
  } else if (ScannerScreenActions::chosenPlace()) {
    AddARObject(ScannerScreenActions::chosenIndexInAllVisiblePlacesList());
  }
}

ARGyroObjectHolderController& CameraScreenActions::AddARObject(int placeIndex) {
  // The index must be valid for the list: the loop keeps within its size, and the other caller
  // first checks that a place has been chosen.
  const Place& place = *ScannerScreenActions::allVisiblePlaces()[placeIndex];
  Ref<ARGyroObjectHolderController> holder;
  VisualItemsLoader::LoadARGyroObjectHolder(place.content().placeObjectId(), holder);
  // TouchableAt casts its ray against this layer alone, so the parts of the loaded visual are
  // moved to it.
  holder->objectVisualHolder->SetLayerRecursively(LayerNamed(kWorldLayer));
  holder->globalPosition = Vec2(place.lon, place.lat);
  // ActionClick passes this index back as the chosen one, so it holds only while the list of
  // places keeps its order.
  holder->chosenIndexInAllVisiblePlacesList = placeIndex;
  characterPositioner->ARObjects.push_back(holder);
  return *holder;
}

void CameraScreenActions::DestroyARObjects() {
  if (!characterPositioner) return;
  // The list is emptied before the first Destroy, so the positioner is not left holding objects
  // that are going away.
  for (const auto& holder : std::exchange(characterPositioner->ARObjects, {})) {
    if (holder) holder->object().Destroy();
  }
}

void CameraScreenActions::DeactiveARObjectVisuals(const ARGyroObjectHolderController& holder) {
  holder.stuff2D->SetActive(false);
  holder.stuff3D->SetActive(false);
}

TouchableSceneObject* CameraScreenActions::TouchableAt(const TouchAndMouse& touch) const {
  const std::optional<RayHit> hit = Raycast(activeGyroCamera_->ScreenPointToRay(touch.position), MaskOf(kWorldLayer));
  // A collider without a TouchableSceneObject gives null, just as a miss does.
  return hit ? hit->collider->object().Get<TouchableSceneObject>() : nullptr;
}

void CameraScreenActions::SetCurrentButton(TouchableSceneObject* button) {
  // Off comes before on, so a call with the button that is already current leaves it highlighted.
  if (currentButton_) currentButton_->SetHighlighted(false);
  currentButton_ = button;
  if (button) button->SetHighlighted(true);
}

void CameraScreenActions::OnTouchCatcherDown(ITouchable* /*sender*/, TouchAndMouse touch) {
  if (TouchableSceneObject* const button = TouchableAt(touch)) SetCurrentButton(button);
}

void CameraScreenActions::OnTouchCatcherMove(ITouchable* /*sender*/, TouchAndMouse touch) {
  // Sliding off a button takes its highlight away, and sliding onto another makes that one
  // current.
  SetCurrentButton(TouchableAt(touch));
}

void CameraScreenActions::OnTouchCatcherUp(ITouchable* sender, TouchAndMouse touch) {
  TouchableSceneObject* const button = TouchableAt(touch);
  if (!button) return;
  // A click counts only when the finger is lifted over the highlighted button.
  if (button == currentButton_.get()) {
    button->onClick(sender, touch);
    if (!button->clickSound.empty()) AudioManager::instance().PlaySound(button->clickSound);
  }
  SetCurrentButton(nullptr);
}

void CameraScreenActions::FreezeView(bool frozen) {
  if (auto* const controller = ARGyroCameraController::instance()) controller->freezeMonsters = frozen;
  characterPositioner->freezePosition = frozen;
}

void CameraScreenActions::PrepareObjectsForPhoto() {
  for (const auto& holder : characterPositioner->ARObjects) {
    // Objects that are not visible will not be in the photo, and keep their state.
    if (!holder->object().activeInHierarchy()) continue;
    for (const auto& part : {holder->actionButtonHolder, holder->actionButtonHolderNoAR, holder->goCloserInfo}) {
      // Only parts that were showing are remembered. If the first action button was on and the
      // second off, only the first comes back afterwards.
      if (part->activeSelf()) hiddenForPhoto_.push_back(part);
      part->SetActive(false);
    }
    holder->PrepareForCapture();
    posedForPhoto_.push_back(holder);
  }
}

void CameraScreenActions::RestoreObjectsAfterPhoto(bool cancelled) {
  // Both lists are emptied as they are read, so a second call finds nothing to restore. Objects
  // may have been destroyed since the photo was prepared, hence the checks for null.
  for (const auto& part : std::exchange(hiddenForPhoto_, {})) {
    if (part) part->SetActive(true);
  }
  for (const auto& holder : std::exchange(posedForPhoto_, {})) {
    // After a cancelled photo the rings keep the pose. Losing focus and leaving the screen both
    // cancel, and the holders are then replaced or destroyed anyway.
    if (holder && !cancelled) holder->RestoreAfterCapture();
  }
}

}  // namespace fk
