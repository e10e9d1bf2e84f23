#include "engine/render/graphics.h"

#include <algorithm>
#include <vector>

#include "engine/application.h"
#include "engine/render/gpu.h"
#include "engine/render/render_scene.h"
#include "engine/render/texture.h"
#include "engine/singleton.h"

namespace fk {
namespace {

// Null for the window.
void DrawFrame(RenderTexture* screen) {
  Gpu& gpu = OpenGpu();
  gpu.BeginFrame();
  std::vector<Ref<Camera>> cameras = Camera::All();
  std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera || !camera->isShown(); });
  // A software rasteriser pays for a clear as for a full-screen picture, so none is made that the first camera of
  // the screen would make again.
  const auto firstOnScreen =
      std::ranges::find_if(cameras, [](const Ref<Camera>& camera) { return !camera->targetTexture; });
  if (firstOnScreen == cameras.end() || !(*firstOnScreen)->clearColor) {
    gpu.BindTarget(screen);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  for (const Ref<Camera>& camera : cameras) Singleton<RenderScene>().Draw(*camera, screen);
  gpu.BindTarget(nullptr);
}

}  // namespace

void UpdateVisibility() { Singleton<RenderScene>().UpdateVisibility(); }

void RenderFrame() { DrawFrame(nullptr); }

RenderStats LastFrameStats() { return FindGpu() ? FindGpu()->stats : RenderStats(); }

Image CaptureScreen() {
  const auto screen = std::make_shared<RenderTexture>(Screen::width(), Screen::height());
  DrawFrame(screen.get());
  return OpenGpu().Read(*screen);
}

void ProfileDrawing(bool on) { OpenGpu().isProfiled = on; }

}  // namespace fk
