#pragma once

#include "engine/models/canvas.h"
#include "engine/models/model_line.h"

namespace fk {

// What a mark needs to know besides its line.
struct MarkContext {
  // Scales the number of divisions; 1 is the finest.
  float detail = 1;
  // -1 for the mirrored one of a pair, whose glint must still be on the side of the light.
  float side = 1;
};

// Whether the line is painted onto the shapes before it: `spot`, `patch`, `line`, `mouth` or `eye`.
bool IsMark(const ModelLine& line);

// The point, as seen from the front, that a mark is drawn about.
Vec2 MarkAnchor(const ModelLine& line);

// Paints a mark about its anchor. For an eye this is the shut eye, which the open one covers.
void PaintMark(Canvas& canvas, const ModelLine& line, MarkContext context);

// The open eye of an `eye` line, about its anchor.
Geometry BuildEye(const ModelLine& line, MarkContext context);

}  // namespace fk
