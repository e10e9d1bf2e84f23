/*
 * Packs glyph cells into a sheet of one byte per texel and fills them with distance fields made
 * from FreeType outlines. Reserve only measures a glyph, gives it a cell and notes it in pending_;
 * Rasterise later loads the outline again, flattens it, measures the distances and writes them as
 * bytes. A face has one glyph slot that each load overwrites, so an outline must be used before
 * the next load. The sheet grows in height alone, which keeps the corner and offset of each cell
 * valid.
 */
#include "engine/render/glyph_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/render/font.h"

namespace fk {
namespace {

constexpr int kSheetWidth = 1024;
constexpr int kFirstHeight = 256;
constexpr int kLastHeight = 8192;
// FreeType counts in 64ths of a pixel.
constexpr float kSubpixel = 1.f / 64;

struct Segment {
  Vec2 from;
  Vec2 to;
};

// Turns a glyph's contours into straight segments.
class Flattener {
 public:
  static std::vector<Segment> Flatten(FT_Outline& outline) {
    const FT_Outline_Funcs steps{
        .move_to = [](const FT_Vector* to, void* self) { return Of(self).pen_ = Point(to), 0; },
        .line_to = [](const FT_Vector* to, void* self) { return Of(self).Line(Point(to)), 0; },
        .conic_to =
            [](const FT_Vector* control, const FT_Vector* to, void* self) {
              // A quadratic curve becomes the equal cubic: a pen at 0, a control point at 3 and an
              // end at 6 give cubic controls at 2 and 4.
              const Vec2 shared = Point(control) * 2.f;
              return Of(self).Curve((Of(self).pen_ + shared) / 3.f, (Point(to) + shared) / 3.f, Point(to)), 0;
            },
        .cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                       void* self) { return Of(self).Curve(Point(first), Point(second), Point(to)), 0; },
    };
    Flattener flattener;
    FT_Outline_Decompose(&outline, &steps, &flattener);
    return std::move(flattener.segments_);
  }

 private:
  static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }
  static Vec2 Point(const FT_Vector* point) { return Vec2(point->x, point->y) * kSubpixel; }

  void Line(Vec2 to) {
    // Closing a contour can repeat the pen's place, and a segment without length would make
    // DistanceField divide by zero.
    if (to != pen_) segments_.push_back({std::exchange(pen_, to), to});
  }

  void Curve(Vec2 b, Vec2 c, Vec2 d) {
    const Vec2 a = pen_;
    const int steps = 2 + static_cast<int>(glm::distance(a, d) / 4);
    for (int step = 1; step < steps; ++step) {
      const float t = static_cast<float>(step) / steps, s = 1 - t;
      Line(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d);
    }
    Line(d);
  }

  Vec2 pen_{0, 0};
  std::vector<Segment> segments_;
};

// Signed distances, positive inside, from the centres of a grid of texels to the segments. FreeType's own distance
// renderer takes some milliseconds for a glyph, which would stall the first frame of every screen.
std::vector<float> DistanceField(const std::vector<Segment>& segments, int width, int height) {
  constexpr float kReach = GlyphSheet::kOutside;
  // Holds squared distances until the signs are set. Texels out of every segment's reach keep 12
  // squared.
  std::vector<float> field(width * height, kReach * kReach);
  std::vector<int> windingSteps(field.size());
  for (const auto& [from, to] : segments) {
    const Vec2 along = to - from;
    const Vec2 projector = along / glm::dot(along, along);
    const glm::ivec2 low = glm::max(glm::ivec2(glm::min(from, to) - kReach), 0);
    const glm::ivec2 high = glm::min(glm::ivec2(glm::max(from, to) + kReach), glm::ivec2(width - 1, height - 1));
    for (int y = low.y; y <= high.y; ++y) {
      const float dy = y + 0.5f - from.y;
      for (int x = low.x; x <= high.x; ++x) {
        const float dx = x + 0.5f - from.x;
        const float t = std::clamp(dx * projector.x + dy * projector.y, 0.f, 1.f);
        const float ex = dx - t * along.x, ey = dy - t * along.y;
        field[y * width + x] = std::min(field[y * width + x], ex * ex + ey * ey);
      }
      // The half-open test counts a contour once where it passes a row's centre at a corner, and
      // skips level segments, for which along.y would be 0 below.
      if ((from.y <= y + 0.5f) != (to.y <= y + 0.5f)) {
        // The step goes to the first texel whose centre lies right of the crossing: 3.3 gives
        // texel 3, centred at 3.5, and 3.7 gives texel 4.
        const int crossing = std::clamp<int>(std::lround(from.x + along.x * dy / along.y), 0, width - 1);
        windingSteps[y * width + crossing] += along.y > 0 ? 1 : -1;
      }
    }
  }
  int winding = 0;  // Back at 0 by the end of each row, since the contours are closed.
  for (size_t i = 0; i < field.size(); ++i) {
    winding += windingSteps[i];
    // A hole runs against its outer contour, so +1 and -1 sum to 0 there and the distance turns
    // negative. Overlapping contours of one direction sum to 2, which still counts as inside.
    field[i] = std::sqrt(field[i]) * (winding ? 1 : -1);
  }
  // Where an accent overlaps its letter, the hidden contours must not show as seams.
  for (size_t i = width; i + width < field.size(); ++i) {
    // With all four neighbours inside too, no visible edge is near, so the distance is lifted past
    // the 0.5 at which image() is fully opaque. Writing in place does not upset later tests, as no
    // sign changes.
    if (std::min({field[i], field[i - 1], field[i + 1], field[i - width], field[i + width]}) > 0) {
      field[i] = std::max(field[i], 0.7f);
    }
  }
  return field;
}

bool LoadOutline(FT_Face face, char32_t character) {
  return face && FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

}  // namespace

GlyphSheet::GlyphSheet(const std::vector<std::string>& faceNames) : Texture(kSheetWidth, kFirstHeight) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
  library_.reset(library, FT_Done_FreeType);
  for (const std::string& name : faceNames) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, (Application::assetFolder() / "fonts" / (name + ".ttf")).c_str(), 0, &face)) {
      LogWarning("Missing font: {}", name);
      continue;
    }
    faces_.emplace_back(face, FT_Done_Face);
    FT_Set_Pixel_Sizes(face, 0, Font::kNativeSize);
  }
}

float GlyphSheet::ascent() const {
  // The first face that opened sets the line for the whole sheet. Font units become texels: 1536
  // of 2048 units to the em give 48.
  return faces_.empty() ? 0 : float{Font::kNativeSize} * faces_[0]->ascender / faces_[0]->units_per_EM;
}

float GlyphSheet::lineHeight() const {
  return faces_.empty() ? 0 : float{Font::kNativeSize} * faces_[0]->height / faces_[0]->units_per_EM;
}

FT_Face GlyphSheet::FaceOf(char32_t character) const {
  for (const auto& face : faces_) {
    if (FT_Get_Char_Index(face.get(), character)) return face.get();
  }
  return nullptr;
}

float GlyphSheet::Kerning(char32_t first, char32_t second) const {
  const FT_Face face = FaceOf(first);
  FT_Vector kerning{};
  if (face && FT_HAS_KERNING(face)) {
    FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second), FT_KERNING_UNFITTED,
                   &kerning);
  }
  return kerning.x * kSubpixel;
}

std::optional<GlyphSheet::Cell> GlyphSheet::Reserve(char32_t character) {
  if (const auto known = cells_.find(character); known != cells_.end()) return known->second;
  const FT_Face face = FaceOf(character);
  if (!LoadOutline(face, character)) return std::nullopt;

  Cell cell{.advance = face->glyph->advance.x * kSubpixel};
  if (face->glyph->outline.n_points > 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    // Whole texels plus the margin: ink from 1.5 to 20.25 gives a low edge of -11 and a size of
    // 44.
    const Vec2 low = glm::floor(Vec2(box.xMin, box.yMin) * kSubpixel) - float{kOutside};
    const Vec2 size = glm::ceil(Vec2(box.xMax, box.yMax) * kSubpixel) + float{kOutside} - low;
    const auto area = Allocate(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!area) return std::nullopt;
    cell.quad = {low.x, low.y, size.x, size.y};
    cell.area = *area;
    pending_[OffsetOf(*area)] = character;
  }
  return cells_[character] = cell;
}

std::optional<Rect> GlyphSheet::Allocate(int width, int height) {
  if (cursor_.x + width > width_) cursor_ = {0, cursor_.y + std::exchange(rowHeight_, 0)};
  // Refuses before the height changes, so a full sheet causes no rebuild. A lower glyph may still
  // fit.
  if (cursor_.y + height > kLastHeight) return std::nullopt;
  while (cursor_.y + height > height_) height_ *= 2;
  rowHeight_ = std::max(rowHeight_, height);
  const Vec2 corner = cursor_;
  cursor_.x += width;
  return Rect{corner.x, corner.y, static_cast<float>(width), static_cast<float>(height)};
}

void GlyphSheet::Rasterise(const Rect& area) {
  if (const size_t texels = width_ * height_; distances_.size() != texels) {
    // The width is fixed, so old texels keep their offsets. New ones are 0, the farthest outside.
    distances_.resize(texels);
    ++version_;
  }
  // Taking the entry out makes a second call return early, and lets RasteriseAll end even if an
  // outline fails to load. An empty area has offset 0, like the first cell, so the size below must
  // come from the pending character's cell and not from the argument.
  const auto pending = pending_.extract(OffsetOf(area));
  if (!pending) return;
  const FT_Face face = FaceOf(pending.mapped());
  if (!LoadOutline(face, pending.mapped())) return;

  const Rect& quad = cells_[pending.mapped()].quad;
  const int width = static_cast<int>(quad.width), height = static_cast<int>(quad.height);
  // Moves the margin's corner to 0, 0, counted in 64ths: a quad.x of -11 shifts the outline by
  // 704.
  FT_Outline_Translate(&face->glyph->outline, -quad.x / kSubpixel, -quad.y / kSubpixel);
  const std::vector<float> field = DistanceField(Flattener::Flatten(face->glyph->outline), width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The contour itself lands at 12 / 16 of the range, byte 191; 4 or more texels inside give
      // 255.
      const float value = std::clamp((field[y * width + x] + kOutside) / (kOutside + kInside), 0.f, 1.f);
      distances_[pending.key() + y * width_ + x] = static_cast<uint8_t>(std::floor(value * 255 + 0.5f));
    }
  }
  ++version_;
}

void GlyphSheet::RasteriseAll() {
  Rasterise({});  // Sizes the sheet even when nothing is pending.
  while (!pending_.empty()) Rasterise(cells_[pending_.begin()->second].area);
}

const Image& GlyphSheet::image() {
  RasteriseAll();
  image_ = Image(width_, height_);
  std::ranges::transform(distances_, image_.pixels().begin(), [](uint8_t value) {
    // Turns the byte back into texels and draws an edge one texel wide: 191 gives about -0.016 and
    // an alpha of 123.
    const float distance = value / 255.f * (kOutside + kInside) - kOutside;
    return Color32{255, 255, 255, static_cast<uint8_t>(std::clamp(distance + 0.5f, 0.f, 1.f) * 255)};
  });
  return image_;
}

}  // namespace fk
