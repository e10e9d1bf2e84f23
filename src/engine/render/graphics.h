// What the frame loop, the window and the test driver ask of the renderer.
#pragma once

#include <map>
#include <string>

#include "engine/render/image.h"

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

// Each call then waits for the device before and after, and enters its time in the statistics. This slows drawing
// down, so it is for finding where the time goes, never for measuring how much there is.
void ProfileDrawing(bool on);

}  // namespace fk
