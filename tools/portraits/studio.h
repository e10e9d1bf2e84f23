#pragma once

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"

namespace fk {

// Photographs scene objects with the game's own renderer and no display.
class Studio {
 public:
  // What an orthographic camera sees: a square of `size` units about `centre`, both in the camera's own axes.
  struct View {
    float yaw = 22;
    float pitch = 8;
    Vec2 centre{0, 1.3f};
    float size = 3.4f;
  };

  explicit Studio(const std::filesystem::path& modelsFolder);

  // Replaces what stands in the studio with the template at a resource path.
  SceneObject& Show(const std::string& templatePath);
  // A smooth square picture on a transparent ground.
  Image Shoot(const View& view, int pixels);
  // The same view, closed in on the model so that it fills the picture but for a thin margin.
  View Fitted(View view);

  static Quat Orientation(const View& view) { return Euler(view.pitch, 180 + view.yaw, 0); }

 private:
  Image Expose(const View& view, int pixels);

  TemporaryFolder dataFolder_;
  Engine engine_;
  Ref<Camera> camera_;
  Ref<SceneObject> shown_;
};

// Lays `top` over `ground`, with its bottom left corner at the pixel.
void Overlay(Image& ground, const Image& top, int left, int bottom);

// Throws when the file cannot be written.
void Save(const std::filesystem::path& file, std::string_view bytes);

}  // namespace fk
