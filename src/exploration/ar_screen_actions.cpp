/*
 * Lets the player stand the current monster on a surface found by the AR session, resize it and
 * photograph it. Entering starts the session and loads the model under a hidden holder. A tap then
 * either animates the monster or starts Place, which repeats hit tests until one succeeds or time
 * runs out. Losing focus stops the placing and pauses the session, and regaining it starts the
 * session again. Placing, the camera check and the snapshot are routines, so their state must hold
 * across frames.
 */
#include "exploration/ar_screen_actions.h"

#include "core/devices/permissions.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/animation/animator.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "exploration/ar_session.h"
#include "exploration/photo.h"
#include "records/owned_monster.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "state/all_persistent_info.h"
#include "ui/audio_player.h"
#include "ui/fade_out.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr Vec3 kWaitingPosition{0, -1.5f, 2};
constexpr float kSmallScale = 0.2f;
// Metres below the camera. What is higher is a ceiling, or a shelf on which the monster could not be seen.
constexpr float kLeastDrop = 0.3f;
// Seconds.
constexpr float kHitCheckTimer = 0.25f;
constexpr float kPlacingTimeLimit = 1;
constexpr float kNotPlacedTime = 4;
constexpr float kCameraCheckDelay = 0.5f;

// The most reliable first.
constexpr ARHitType kHitTypes[] = {ARHitType::ExistingPlaneUsingExtent, ARHitType::EstimatedHorizontalPlane,
                                   ARHitType::FeaturePoint};

MenuScreenToSceneObjectLinker& Screens() { return *MenuScreenToSceneObjectLinker::instance(); }

}  // namespace

void ARScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  if (!ARKitControls_.IsSupported()) {
    sender.GoBack();
    return;
  }
  StartSession();
  Screens().screenUserMonsterSelector->SetActive(true);
  Screens().screenAR->SetActive(true);
  tapPointer->SetActive(true);
  ShowNotPlaced(false);
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, &ARScreenActions::OnApplicationFocusOrUnpause);

  StandAt(kWaitingPosition);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  ShowMonster(store.userOwnedMonsters_list.at(store.currentUserMonster)->monsterId());
  ARHolder->SetActive(false);
  CancelCapture();
  StartRoutine(CameraAvailableAfter(kCameraCheckDelay));
}

void ARScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  Screens().screenAR->SetActive(false);
  ManagerComponent::instance().onApplicationFocusOrUnpause.RemoveAllOf(*this);
  // Null if no session was ever started, as when ScreenOnEnter turned back at once.
  if (IARSession* const session = ARKitControls_.session()) session->anchorUpdated.RemoveAllOf(*this);
  ARKitControls_.PauseARSession();
  SceneObject& selector = *Screens().screenUserMonsterSelector;
  if (selector.activeSelf()) selector.Get<UserMonsterSelectorActions>()->HideList();
  selector.SetActive(false);
  ARHolder->SetActive(false);
  placingRoutine_.Stop();
  LoadingScreenManager::instance().HideLoadingScreen(false);
}

void ARScreenActions::OnFrame() {
  if (ARKitControls_.ARKitRunning()) ARKitControls_.Update(ARCamera.get());
}

void ARScreenActions::OnApplicationFocusOrUnpause(bool activated) {
  if (activated) {
    // A snapshot cut short by the loss of focus is given up, and the buttons that it hid return.
    CancelCapture();
    StartSession();
  } else {
    // Otherwise Place would go on asking a paused session for hits.
    placingRoutine_.Stop();
    ARKitControls_.PauseARSession();
  }
}

void ARScreenActions::StartSession() { ARKitControls_.StartARSession(ARCamera->nearClipPlane, ARCamera->farClipPlane); }

Routine ARScreenActions::CameraAvailableAfter(float seconds) {
  using namespace qrvPlugin::Permissions;
  co_await Seconds(seconds);
  LoadingScreenManager::instance().HideLoadingScreen(false);
  if (CrossPlatform::IsPermissionGranted(Permission::CAMERA) != PermissionStatus::GRANTED) {
    // It would never begin to track, and say so in a second dialog.
    ARKitControls_.PauseARSession();
    ShowFailure("CAMERA_PERMISSION_NOT_GIVEN", "CHANGE_APP_CAMERA_SETTING", false);
  }
}

void ARScreenActions::ShowFailure(std::string_view titleId, std::string_view textId, bool isImportant) {
  const auto goBack = [] {
    GlobalGameStateManager::instance().GoBack();
    return true;
  };
  DialogsManager::instance().ShowDialog({.onCancel = goBack,
                                         .headerIcon = VisualItemsLoader::LoadIcon("error"),
                                         .headerText = Translate(titleId),
                                         .contentRightText = textId.empty() ? "" : Translate(textId),
                                         .cancelButtonText = Translate("OK"),
                                         .isImportant = isImportant});
}

void ARScreenActions::ShowMonster(int monsterId) {
  // Choosing the monster already shown keeps its model and the animation it is playing.
  if (monsterId == currentMonsterId_) return;
  DestroyMonster(currentMonsterVisual_);
  SceneObject& model = VisualItemsLoader::LoadMonster3DVisual(monsterId, currentMonsterAnimator_);
  // DestroyMonster resets the id to -1, so the new one can be stored only after it.
  currentMonsterId_ = monsterId;
  currentMonsterVisual_ = model;
  model.SetParent(monsterHolder.get(), Keep::LocalPose);
  model.SetLocalPosition({});
  model.SetLocalRotation({});
  model.SetLocalScale(1);
  model.SetLayerRecursively(monsterHolder->layer);
}

void ARScreenActions::DestroyMonster(const Ref<SceneObject>& monster) {
  if (monster) monster->Destroy();
  currentMonsterId_ = -1;
}

void ARScreenActions::PlaySelfAnimation() { currentMonsterAnimator_->CrossFadeInFixedTime("self", 0.1f); }

// The limit lies between the two sizes, so no exact comparison of floats is needed: 1 becomes 0.2,
// and 0.2 becomes 1 again.
void ARScreenActions::ScaleClick() { ARHolder->SetLocalScale(ARHolder->localScale().x < 0.5f ? 1 : kSmallScale); }

void ARScreenActions::ScreenTouch(ITouchable* /*sender*/, TouchAndMouse touch) {
  tapPointer->SetActive(false);
  // The bounds test covers a camera that stands inside the monster's box: the tap then counts as
  // one on the monster, whatever the ray meets.
  if (ARHolder->activeSelf() && (monsterHolder->Get<BoxCollider>()->bounds().Contains(ARCamera->object().position()) ||
                                 Raycast(ARCamera->ScreenPointToRay(touch.position), MaskOf(kLayer)))) {
    PlaySelfAnimation();
    return;
  }
  // A new tap replaces the search of the last one, so that two do not compete for the holder. The
  // stopped routine may have been showing its failure hint, which it can no longer hide, so that
  // is done here.
  placingRoutine_.Stop();
  ShowNotPlaced(false);
  placingRoutine_ = StartRoutine(Place(touch.position));
}

Routine ARScreenActions::Place(Vec2 screenPoint) {
  bool placed = TryPlaceMonsterAtScreenPoint(screenPoint);
  // One try is made at once and four more follow, after 0.25, 0.5, 0.75 and 1 second. Repeating
  // helps because the session may find a surface a moment after the tap.
  for (float elapsed = 0; !placed && elapsed < kPlacingTimeLimit; elapsed += kHitCheckTimer) {
    co_await Seconds(kHitCheckTimer);
    placed = TryPlaceMonsterAtScreenPoint(screenPoint);
  }
  if (placed) co_return;

  ShowNotPlaced(true);
  for (IFadeOut* fade : notPlacedTextObject->GetAll<IFadeOut>()) fade->FadeInOut();
  co_await Seconds(kNotPlacedTime);
  ShowNotPlaced(false);
  // The pointer comes back only while no monster stands. A failed attempt to move one leaves it
  // where it was.
  tapPointer->SetActive(!ARHolder->activeSelf());
}

bool ARScreenActions::TryPlaceMonsterAtScreenPoint(Vec2 screenPoint) {
  IARSession& session = *ARKitControls_.session();
  // Turns pixels into a share of the view: (540, 960) on a camera of 1080 by 1920 becomes (0.5,
  // 0.5).
  const Vec2 viewportPoint = screenPoint / Vec2(ARCamera->pixelWidth(), ARCamera->pixelHeight());
  // All hits of one type are tried before the next type, so a reliable hit wins over a nearer one
  // of a less reliable kind.
  for (const ARHitType type : kHitTypes) {
    for (const ARAnchorPoint& hit : session.HitTest(viewportPoint, type)) {
      // With the camera at a height of 1.4 a hit must lie below 1.1. A higher one is passed over,
      // and the search goes on behind it.
      if (hit.position.y >= ARCamera->object().position().y - kLeastDrop) continue;
      ARHolder->SetActive(true);
      StandAt(hit.position);
      currentAnchorId_ = hit.anchorIdentifier;
      session.anchorUpdated.AddOnce(this, &ARScreenActions::UpdateMonsterHeight);
      Screens().object().Get<AudioPlayer>()->PlaySound("Dismiss");
      return true;
    }
  }
  return false;
}

void ARScreenActions::StandAt(Vec3 position) {
  const Vec3 toCamera = ARCamera->object().position() - position;
  ARHolder->SetPosition(position);
  // Only the turn about the vertical axis is set, so the monster stays upright even when seen from
  // above. A camera offset of (1, 1.5, 1) gives 45 degrees, and the height plays no part.
  ARHolder->SetEulerAngles({0, glm::degrees(std::atan2(toCamera.x, toCamera.z)), 0});
}

void ARScreenActions::UpdateMonsterHeight(const ARAnchorPoint& anchor) {
  // Updates of other surfaces arrive here too, and must not move the monster.
  if (anchor.anchorIdentifier != currentAnchorId_) return;
  const Vec3 position = ARHolder->position();
  // Only the height follows the anchor. The anchor's own x and z need not be those of the tapped
  // point, so taking them over could shift the monster sideways.
  ARHolder->SetPosition({position.x, anchor.position.y, position.z});
}

void ARScreenActions::ShowNotPlaced(bool shown) {
  notPlacedTextObject->SetActive(shown);
  notPlacedImage->SetActive(shown);
}

void ARScreenActions::CaptureClick() {
  // Further clicks are ignored until the snapshot has finished or been cancelled.
  if (!std::exchange(isCapturingNow_, true)) captureRoutine_ = StartRoutine(TakeSnapshot());
}

Routine ARScreenActions::TakeSnapshot() {
  DressForPhoto(true);
  // The screen is read only once a frame has been drawn without the buttons and with the logo.
  co_await EndOfFrame();
  const auto screenShot = std::make_shared<Texture>(CaptureScreen());
  SaveAndShowPhoto(screenShot, EncodeJpeg(screenShot->image(), kPhotoQuality),
                   {screenShot->width(), screenShot->height()}, &CloseDialog, nullptr);
  DressForPhoto(false);
  isCapturingNow_ = false;
}

void ARScreenActions::CancelCapture() {
  if (!std::exchange(isCapturingNow_, false)) return;
  // A stopped routine does not reach its last steps, so the flag and the buttons are put right
  // here instead.
  captureRoutine_.Stop();
  DressForPhoto(false);
}

void ARScreenActions::DressForPhoto(bool dressed) {
  Screens().screenTopCurrency->SetActive(!dressed);
  Screens().screenUserMonsterSelector->SetActive(!dressed);
  UIObjects->SetActive(!dressed);
  fendrakeIcon->SetActive(dressed);
}

}  // namespace fk
