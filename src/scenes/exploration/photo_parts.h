// The parts of the screens that take photos.
#pragma once

#include <string>
#include <string_view>

#include "scenes/widget.h"

namespace fk {

class PhotoCapture;

inline constexpr char kShutterGlyph[] = "UI/Photo/shutter";

// A hidden view on a layer of its own, with an orthographic camera that sees only that layer and goes into
// `capture.cameras`. The half height is in units.
SceneObject& PhotographedView(SceneObject& screen, std::string name, std::string_view layer, float halfHeight,
                              float depth, PhotoCapture& capture);
// The live picture, hidden at first, with a camera of its own at depth -90. That camera goes into `capture.cameras`.
SceneObject& BuildWebcamView(SceneObject& screen, PhotoCapture& capture);
// The flash and the logo.
void BuildPhotoEffects(SceneObject& screen, PhotoCapture& capture);
// In the bottom right corner, hidden at first.
Widget PhotoLogo(SceneObject& screen);

}  // namespace fk
