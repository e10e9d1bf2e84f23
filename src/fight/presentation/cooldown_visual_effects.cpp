/*
 * Scales the marker in and out with one tween at a time. Each pop destroys the tween before it, so
 * an interrupted pop-out cannot deactivate a marker that is shown again.
 */
#include "fight/presentation/cooldown_visual_effects.h"

#include "engine/scene_object.h"

namespace fk {
namespace {

constexpr float kPopInSeconds = 0.2f;
constexpr float kPopOutSeconds = 0.1f;

}  // namespace

void CooldownVisualEffects::Show() {
  // On its way out the object is still active, so activating it would not trigger OnShow.
  if (poppingOut_) PlayPopIn();
  object().SetActive(true);
}

void CooldownVisualEffects::PlayPopIn() {
  currentTween_.Destroy();
  poppingOut_ = false;
  if (tweener) currentTween_ = Tween::Of(*tweener, kPopInSeconds).Scale(Vec3(1)).WithEase(Ease::BackOut);
}

void CooldownVisualEffects::PlayPopOut() {
  currentTween_.Destroy();
  if (!tweener) return;
  poppingOut_ = true;
  currentTween_ = Tween::Of(*tweener, kPopOutSeconds).Scale(Vec3(0)).WithEase(Ease::QuadIn);
  currentTween_.OnComplete({this, [this] { object().SetActive(false); }});
}

}  // namespace fk
