// What the frame loop, the window and the test driver ask of the renderer.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/material.h"

namespace fk {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // Those that were in some camera's view.
  int renderers = 0;
  // Milliseconds by camera and kind of call, filled only while drawing is profiled.
  std::map<std::string, double> drawMilliseconds;
  // The pixels of the boxes of sprites, by camera and object.
  std::map<std::string, double> pixels;
};

// Updates `Renderer::isVisible` and raises its events. Needs no graphics device.
void UpdateVisibility();

// Draws every enabled camera, into the window or its target texture.
void RenderFrame();
// Of the latest `RenderFrame` or `CaptureScreen`.
RenderStats LastFrameStats();
// Draws a frame aside from the window and returns it, opaque and of the screen's size.
Image CaptureScreen();

// Upkeep, for the moments when a hitch does not matter, as when a scene has just been set up. Both are cheap when the
// device has nothing to do, and do nothing before anything has been drawn.

// Drops the device's copies of textures and meshes that are no longer used, now rather than in the coming frames.
void UnloadUnusedResources();
// Compiles what drawing with these shaders needs, so that the first picture to use one does not wait for it.
void WarmUpShaders(std::span<const Shader> shaders);
void WarmUpAllShaders();

// How often each was asked for since the engine started.
struct GraphicsUpkeep {
  int unloads = 0;
  int warmUps = 0;
  // Those that the last warm-up was asked for.
  std::vector<Shader> lastWarmedUp;
};
const GraphicsUpkeep& Upkeep();

// Each call then waits for the device before and after, and enters its time in the statistics. This slows drawing
// down, so it is for finding where the time goes, never for measuring how much there is.
void ProfileDrawing(bool on);

}  // namespace fk
