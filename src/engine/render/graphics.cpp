/*
 * Runs whole frames and the upkeep around them, on top of the Gpu, which holds device objects, and
 * the RenderScene, which draws one camera at a time. RenderFrame and CaptureScreen share DrawFrame
 * and differ only in the target that stands for the screen. Drawing, capturing and profiling open
 * the device if need be, while upkeep and statistics only look for one that is already open.
 */
#include "engine/render/graphics.h"

#include <algorithm>
#include <vector>

#include "engine/application.h"
#include "engine/render/gpu.h"
#include "engine/render/gpu_programs.h"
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
  // Without a camera on the screen, or when its first one has no clear colour, the old contents
  // would show through, so the screen is made opaque black here.
  if (firstOnScreen == cameras.end() || !(*firstOnScreen)->clearColor) {
    gpu.BindTarget(screen);
    // A scissor box left over from earlier drawing would limit the clear as well.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  for (const Ref<Camera>& camera : cameras) Singleton<RenderScene>().Draw(*camera, screen);
  gpu.BindTarget(nullptr);
}

// What drawing with a shader can take, on a sprite or a mesh.
std::vector<Program> ProgramsOf(Shader shader) {
  // Shaders share programs, so lists for several shaders overlap. Prepare skips what is already
  // built, which makes the repeats cheap.
  switch (shader) {
    case Shader::Toon: return {Program::Toon, Program::Outline, Program::Smooth};
    case Shader::PlainBlack: return {Program::Outline, Program::Solid, Program::Picture};
    case Shader::DepthMask: return {Program::Solid};
    case Shader::Text:
    case Shader::DecoratedText: return {Program::Glyph, Program::Solid, Program::Picture};
    case Shader::Unlit:
    case Shader::UnlitTransparent: return {Program::Solid, Program::Picture, Program::FoggedPicture};
    default: return {Program::Solid, Program::Picture};
  }
}

constexpr Shader kAllShaders[] = {Shader::Sprite, Shader::Text,      Shader::DecoratedText, Shader::Sliced,
                                  Shader::Cut,    Shader::RadialCut, Shader::Additive,      Shader::UnlitTransparent,
                                  Shader::Unlit,  Shader::Toon,      Shader::PlainBlack,    Shader::DepthMask};

// Holds while DepthMask is the last shader in the enum: its value, 11, plus one is then their
// count.
static_assert(std::size(kAllShaders) == static_cast<size_t>(Shader::DepthMask) + 1, "every shader, once");

}  // namespace

void UnloadUnusedResources() {
  ++Singleton<GraphicsUpkeep>().unloads;
  if (Gpu* const gpu = FindGpu()) gpu->DropUnused();
}

void WarmUpShaders(std::span<const Shader> shaders) {
  GraphicsUpkeep& upkeep = Singleton<GraphicsUpkeep>();
  // Requests are counted and remembered even when there is no device to compile for.
  ++upkeep.warmUps;
  upkeep.lastWarmedUp.assign(shaders.begin(), shaders.end());
  Gpu* const gpu = FindGpu();
  if (!gpu) return;
  for (const Shader shader : shaders) {
    for (const Program program : ProgramsOf(shader)) gpu->programs.Prepare(program);
  }
}

void WarmUpAllShaders() { WarmUpShaders(kAllShaders); }

const GraphicsUpkeep& Upkeep() { return Singleton<GraphicsUpkeep>(); }

void UpdateVisibility() { Singleton<RenderScene>().UpdateVisibility(); }

void RenderFrame() { DrawFrame(nullptr); }

RenderStats LastFrameStats() { return FindGpu() ? FindGpu()->stats : RenderStats(); }

// Draws the cameras anew rather than copying the window. DrawFrame leaves the window bound, and
// Read then fetches the pixels from the texture.
Image CaptureScreen() {
  const auto screen = std::make_shared<RenderTexture>(Screen::width(), Screen::height());
  DrawFrame(screen.get());
  return OpenGpu().Read(*screen);
}

void ProfileDrawing(bool on) { OpenGpu().isProfiled = on; }

}  // namespace fk
