/*
 * Runs the phone's AR session and copies its camera onto a scene camera. A start takes whatever
 * IARSession::available() holds, Update then passes on the current frame at each call, and a pause
 * ends both the session and the wait for tracking. The world variant also covers the screen until
 * tracking is reported or the time limit has passed.
 */
#include "exploration/ar_kit_session_controls.h"

#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/camera.h"
#include "engine/singleton.h"
#include "exploration/ar_screen_actions.h"
#include "exploration/ar_session.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

struct PhoneSession {
  std::shared_ptr<IARSession> session;
};

}  // namespace

std::shared_ptr<IARSession>& IARSession::available() { return Singleton<PhoneSession>().session; }

bool ARKitSessionControls::IsSupported() const { return IARSession::available() != nullptr; }

void ARKitSessionControls::StartARSession(float nearClip, float farClip) { Run(nearClip, farClip, false); }

void ARKitSessionControls::Run(float nearClip, float farClip, bool detectPlanes) {
  if (!IsSupported()) return;
  session_ = IARSession::available();
  session_->Run(nearClip, farClip, detectPlanes);
  ARKitRunning_ = true;
}

void ARKitSessionControls::PauseARSession() {
  // A second pause, or one before any start, ends here. The flag is set only after session_, so
  // session_ is not null below.
  if (!std::exchange(ARKitRunning_, false)) return;
  goBackRoutine_.Stop();
  session_->trackingChanged.RemoveAllOf(*this);
  session_->Pause();
}

void ARKitSessionControls::Update(Camera* camera) const {
  if (!camera || !session_) return;
  const ARCameraFrame frame = session_->cameraFrame();
  camera->object().SetLocalPosition(frame.position);
  camera->object().SetLocalRotation(frame.rotation);
  camera->customProjection = frame.projection;
}

void ARKitSessionControls::ARTrackingStatusChange(const ARCameraFrame& frame) {
  // Limited tracking already counts as begun: it ends the time limit just as Normal does.
  if (frame.trackingState == ARTrackingState::NotAvailable) return;
  goBackRoutine_.Stop();
  LoadingScreenManager::instance().HideLoadingScreen(false);
}

Routine ARKitSessionControls::GoBackAfter(float time) {
  co_await Seconds(time);
  const auto screens = MenuScreenToSceneObjectLinker::instance();
  if (screens && screens->screenAR->activeSelf()) ARScreenActions::ShowFailure("SOMETHING_WENT_WRONG", {}, true);
  if (ARKitRunning_) LoadingScreenManager::instance().HideLoadingScreen(false);
}

void ARKitWorldSessionControls::StartARSession(float nearClip, float farClip) {
  Run(nearClip, farClip, true);
  if (!ARKitRunning()) return;
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  goBackRoutine_.Stop();
  goBackRoutine_ = ManagerComponent::instance().StartRoutine(GoBackAfter(kSecondsToBeginTracking));
  session()->trackingChanged.AddOnce(this, &ARKitSessionControls::ARTrackingStatusChange);
  // Tracking may have begun before the listener was added, so the present state is handled as if
  // it had just changed. This has to follow the start of the routine, which it may stop.
  ARTrackingStatusChange(session()->cameraFrame());
}

}  // namespace fk
