// What the frame loop, the window and the test driver ask of the renderer.
#pragma once

#include "engine/render/image.h"

namespace fk {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  // Those that were in some camera's view.
  int renderers = 0;
};

// Updates `Renderer::isVisible` and raises its events. Needs no graphics device.
void UpdateVisibility();

// Draws every enabled camera, into the window or its target texture.
void RenderFrame();
// Of the latest `RenderFrame` or `CaptureScreen`.
RenderStats LastFrameStats();
// Draws a frame aside from the window and returns it, opaque and of the screen's size.
Image CaptureScreen();

// Waits until the device has drawn all that it was given. For measuring.
void FinishDrawing();
// Has the device compile its programs now, if it is open, to spare a later frame the pause.
void WarmUpShaders();

}  // namespace fk
