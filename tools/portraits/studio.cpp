/*
 * Runs the engine without a window to turn models into pictures, and holds the helpers that
 * combine and save them. Show puts one model before the camera; Fitted and Shoot then both go
 * through Expose, which aims the camera and renders once. Show must therefore come first, and the
 * object it returns lasts until the next Show.
 */
#include "tools/portraits/studio.h"

#include <fstream>

#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "scenes/models/models.h"

namespace fk {
namespace {

constexpr int kOversampling = 3;
constexpr float kCameraDistance = 10;

}  // namespace

Studio::Studio(const std::filesystem::path& modelsFolder) : engine_(dataFolder_.path()) {
  RegisterModels(modelsFolder);
  camera_ = NewObject("Camera").Add<Camera>();
  camera_->orthographic = true;
  // The model stands about 10 units from the camera, so this leaves as much room behind it as
  // before it.
  camera_->farClipPlane = 2 * kCameraDistance;
  camera_->clearColor = kClear;
  camera_->smoothing = Smoothing::Never;  // The pictures are oversampled.
}

SceneObject& Studio::Show(const std::string& templatePath) {
  if (shown_) shown_->Destroy();
  Engine::Step(0);
  shown_ = Instantiate(Resources::LoadTemplate(templatePath));
  return *shown_;
}

Image Studio::Shoot(const View& view, int pixels) {
  return Expose(view, pixels * kOversampling).Resized(pixels, pixels);
}

Studio::View Studio::Fitted(View view) {
  constexpr int kPixels = 256;
  constexpr float kMargin = 1.05f;
  // The trial looks wider than asked, so that parts just outside the view are measured too: 3.4
  // units become 4.42.
  view.size *= 1.3f;
  const Image trial = Expose(view, kPixels);
  glm::ivec2 low(kPixels), high(0);
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      if (trial.at(x, y).a == 0) continue;
      low = glm::min(low, {x, y});
      high = glm::max(high, {x + 1, y + 1});
    }
  }
  if (high.x <= low.x) throw std::runtime_error("nothing of the model was drawn");
  // Uses the size of the trial, so it must come before the size changes. A box from pixel 64 to
  // 128 of 256 has its middle at 0.375, which moves the centre by -0.125 of the size.
  view.centre += (Vec2(low + high) / 2.f / float{kPixels} - 0.5f) * view.size;
  view.size *= kMargin * static_cast<float>(std::max(high.x - low.x, high.y - low.y)) / kPixels;
  return view;
}

Image Studio::Expose(const View& view, int pixels) {
  camera_->object().SetRotation(Orientation(view));
  camera_->object().SetPosition(Orientation(view) * Vec3(view.centre, -kCameraDistance));
  camera_->orthographicSize = view.size / 2;
  camera_->targetTexture = std::make_shared<RenderTexture>(pixels, pixels);
  camera_->Render();
  return camera_->targetTexture->image();
}

void Overlay(Image& ground, const Image& top, int left, int bottom) {
  for (int y = std::max(0, -bottom); y < std::min(top.height(), ground.height() - bottom); ++y) {
    for (int x = std::max(0, -left); x < std::min(top.width(), ground.width() - left); ++x) {
      const Color32 over = top.at(x, y);
      if (over.a == 0) continue;
      Color32& under = ground.at(left + x, bottom + y);
      // With both alphas at 128, showing is 63 and alpha 191. Alpha cannot be 0 here, as clear
      // pixels were skipped.
      const int showing = under.a * (255 - over.a) / 255, alpha = over.a + showing;
      const auto mix = [&](int a, int b) { return static_cast<uint8_t>((a * over.a + b * showing) / alpha); };
      under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), static_cast<uint8_t>(alpha)};
    }
  }
}

void Save(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!(out << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace fk
