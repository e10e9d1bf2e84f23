/*
 * Supplies the parts shared by the screens that take photos: views with a camera of their own, the
 * webcam's picture, the flash and the logo. PhotographedView is the base of the webcam view and
 * adds its camera to the capture's list. BuildPhotoEffects stores the flash and the logo in the
 * same PhotoCapture. Views, flash and logo all start hidden.
 */
#include "scenes/exploration/photo_parts.h"

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "exploration/camera_effects.h"
#include "exploration/photo_capture.h"
#include "exploration/webcam_texture_applier.h"
#include "scenes/builders.h"

namespace fk {
namespace {

constexpr float kPreviewDepth = -90;
// Over the bars, under the photo's dialog.
constexpr float kFlashZ = theme::kBarsZ - 10;
constexpr float kFlashSeconds = 0.5f;

Widget Flash(SceneObject& screen) {
  const Widget flash = Dimmer(screen, "Flash").Tint(kWhite).Z(kFlashZ).Hidden();
  // Changes the alpha alone, so the white tint stays.
  const auto setAlpha = [](SceneObject& object, float alpha) { object.Get<SpriteRenderer>()->color.a = alpha; };
  // Looks the component up when the clip calls it, which is why CaptureEffectFadeOut may be added
  // after the clips are set.
  const auto hide = [](SceneObject& object) { object.Get<CaptureEffectFadeOut>()->DisableObject(); };
  auto& animator = flash->Add<Animator>();
  // FreezeFrame holds the flash at full white. Capture fades it from 1 to 0 in half a second and
  // then hides the object. Key times are shares of the clip, so 1 is its end.
  animator.SetController(
      AnimatorController()
          .Add(AnimationClip("FreezeFrame", 1).Value({{0, 1}}, setAlpha))
          .Add(AnimationClip("Capture", kFlashSeconds).Value({{0, 1}, {1, 0}}, setAlpha).At(1, hide)));
  flash->Add<CaptureEffectFadeOut>().animator = animator;
  return flash;
}

}  // namespace

SceneObject& PhotographedView(SceneObject& screen, std::string name, std::string_view layer, float halfHeight,
                              float depth, PhotoCapture& capture) {
  SceneObject& view = screen.AddChild(std::move(name));
  view.SetActive(false);
  view.layer = LayerNamed(layer);
  auto& camera = view.Add<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = halfHeight;
  camera.depth = depth;
  // Uses the layer given to the view above, so the order of these lines matters.
  camera.cullingMask = MaskOf(view.layer);
  capture.cameras.push_back(camera);
  return view;
}

SceneObject& BuildWebcamView(SceneObject& screen, PhotoCapture& capture) {
  // It sees one unit from top to bottom, which is the quad's height at first.
  SceneObject& view = PhotographedView(screen, "WebcamView", "Webcam", 0.5f, kPreviewDepth, capture);
  SceneObject& display = view.AddChild("WebcamDisplay");
  // Moves the quad away from the camera, which sits at the view's own origin.
  display.SetLocalZ(1);
  auto& renderer = display.Add<MeshRenderer>();
  renderer.mesh = Mesh::Quad();
  // Dark until a picture comes.
  renderer.SetMaterial(MakeMaterial(Shader::Unlit, std::make_shared<Texture>(Image(1, 1, Color32::Of(theme::kInk)))));
  display.Add<WebcamTextureApplier>();
  capture.webcamDisplayObj = display;
  return view;
}

void BuildPhotoEffects(SceneObject& screen, PhotoCapture& capture) {
  capture.captureEffect = Flash(screen);
  capture.fk_icon = PhotoLogo(screen);
  // Set here and not in PhotoLogo, so a screen that calls PhotoLogo directly gets a logo without
  // this layer.
  capture.fk_icon->SetLayerRecursively(LayerNamed(PhotoCapture::kLogoLayer));
}

Widget PhotoLogo(SceneObject& screen) {
  const Widget corner = Group(screen, "PhotoCorner").Anchor(Edge::BottomRight);
  return Picture(corner, "PhotoLogo", "UI/Title/logo", 3.4f).At(6, -3.5f).Hidden();
}

}  // namespace fk
