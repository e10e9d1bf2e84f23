/*
 * Blocks the screen while its aspect ratio is beyond what the game can be played in. Each
 * reposition of the camera measures the screen again, stores the verdict in a shared flag that
 * others can read without the controller, and shows or hides the overlay. The overlay is laid out
 * just while it is shown.
 */
#include "dialogs/screen_blocker_overlay_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "ui/camera_2d_positioner.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// Widths over heights.
constexpr float kDesignAspect = Camera2DPositioner::kDesignWidth / Camera2DPositioner::kDesignHeight;
constexpr float kWidestAspect = 16.0f / 3;
constexpr float kTallestAspect = 0.4f;
// Gives way at both limits, so that a window set exactly to one is not blocked by rounding:
// blocking starts above about 5.338 and below 0.395.
constexpr float kTolerance = 0.005f;
constexpr float kTilesOnASquareScreen = 8;

struct Blocking {
  bool isScreenBlocked = false;
};

}  // namespace

bool ScreenBlockerOverlayController::isScreenBlocked() { return Singleton<Blocking>().isScreenBlocked; }

void ScreenBlockerOverlayController::OnCreate() {
  Camera2DPositioner::AddOnReposition({this, &ScreenBlockerOverlayController::OnReposition});
}

void ScreenBlockerOverlayController::OnRemove() {
  // Must name the same object and method as OnCreate, or the static list would go on calling a
  // removed controller.
  Camera2DPositioner::RemoveOnReposition({this, &ScreenBlockerOverlayController::OnReposition});
}

void ScreenBlockerOverlayController::OnReposition() {
  // A window without area has no usable aspect, so the last verdict stands.
  if (Screen::width() == 0 || Screen::height() == 0) return;
  const float aspect = Screen::aspect();
  const bool blocked = aspect - kTolerance > kWidestAspect || aspect + kTolerance < kTallestAspect;
  Singleton<Blocking>().isScreenBlocked = blocked;
  blockerOverlay->SetActive(blocked);
  if (!blocked) return;

  // Depths stay as they are: a scaled one could carry the catcher past the camera.
  const auto scale = [](SceneObject& part, float factor) { part.SetLocalScale({factor, factor, 1}); };
  // Falls from 2 towards 0.23 as the screen gets wider.
  scale(*blockerOverlayTexts, std::sqrt(4 + kPi * std::atan(-aspect) / 1.25f));
  const Vec3 catcher = blockerOverlayTouchable->localScale();
  // The height is replaced, not multiplied, so repeated calls do not add up.
  blockerOverlayTouchable->SetLocalScale({catcher.x, Camera2DPositioner::kDesignWidth / aspect, catcher.z});
  // The two counts stand in the ratio of the aspect, which keeps the tiles square on a picture
  // that fills the screen: 4 by 16 at an aspect of 0.25.
  blockerOverlayVisual->Get<Renderer>()->material()->textureScale =
      kTilesOnASquareScreen * Vec2(std::sqrt(aspect), 1 / std::sqrt(aspect));
  // Grows the overlay on screens wider than the design and never shrinks it.
  scale(*blockerOverlay, std::max(1.0f, aspect / kDesignAspect));
  explanationText->SetText(Translate("SCREENBLOCKER_EXPLANATION_WIDE_HIGH"));
}

}  // namespace fk
