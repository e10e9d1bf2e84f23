#include "engine/render/graphics.h"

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
  gpu.BindTarget(screen);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  for (const Ref<Camera>& camera : Camera::All()) {
    if (camera && camera->isShown()) Singleton<RenderScene>().Draw(*camera, screen);
  }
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

void FinishDrawing() {
  if (FindGpu()) glFinish();
}

void WarmUpShaders() {
  Gpu* const gpu = FindGpu();
  for (int i = 0; gpu && i < static_cast<int>(Program::Count); ++i) gpu->programs.Use(static_cast<Program>(i));
}

}  // namespace fk
