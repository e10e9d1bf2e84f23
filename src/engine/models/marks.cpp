/*
 * Paints flat marks onto a Canvas and builds the open eye that covers a shut one. A line's kind
 * picks its painter from one table, which both IsMark and PaintMark consult, so a kind that is
 * recognised can also be painted. Painters work in coordinates whose origin is the mark's anchor,
 * and placing the result on the figure is left to the caller. Stacking follows call order: what is
 * drawn after NextLayer belongs to a later layer, so moving a Fill, Stroke or NextLayer call
 * changes what covers what.
 */
#include "engine/models/marks.h"

#include <algorithm>
#include <map>

#include "engine/models/curves.h"

namespace fk {
namespace {

using Path = std::vector<Vec2>;

constexpr float kLineWidth = 0.05f;
// The width of the dark strip along a lid's edge, and part of how far the socket reaches beyond
// the eye.
constexpr float kEyeRim = 0.034f;
constexpr Vec3 kThroat{0.45f, 0.09f, 0.25f};
constexpr Vec3 kTongue{1.0f, 0.47f, 0.58f};

// Grows with the root of the radius but never falls below 8: at detail 1 a radius of 0.25 gets 22
// points, while 0.01 would get 4 and is raised to 8.
int PointsRound(float radius, MarkContext context) {
  return std::max(8, static_cast<int>(44 * std::sqrt(radius) * context.detail));
}

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// A curve that is level at its ends and `sag` lower in the middle.
Path Arc(Vec2 centre, float halfWidth, float sag) {
  constexpr int kSpans = 8;
  Path path;
  for (int i = 0; i <= kSpans; ++i) {
    // The angle runs from 18 to 162 degrees, whose cosines are 0.951 and -0.951, so `across` goes
    // from -1 to 1, with points closer together towards the ends. At i = 4 it is about 0 and the
    // curve is a full `sag` down.
    const float across = -std::cos(kFullTurn / 2 * (0.1f + 0.8f * static_cast<float>(i) / kSpans)) / 0.951f;
    path.push_back(centre + Vec2(across * halfWidth, -sag * (1 - across * across)));
  }
  return path;
}

// Fails the line when it has an odd count of numbers or fewer than `least` points.
std::vector<Vec4> PointsAboutAnchor(const ModelLine& line, size_t least) {
  std::vector<Vec4> points = line.Groups(0, 2, least);
  for (Vec4& point : points) point -= Vec4(MarkAnchor(line), 0, 0);
  return points;
}

void FillShape(Canvas& canvas, const ModelLine& line, Path outline) {
  if (line.Has("rim")) {
    // The stroke needs the first point again at its end to close, while the fill takes the outline
    // as it is.
    Path closed = outline;
    closed.push_back(outline.front());
    canvas.Stroke(closed, kLineWidth * 1.2f, line.OptionColour("rim", kModelInk));
    canvas.NextLayer();
  }
  canvas.Fill(outline, line.Colour(), !line.Has("glow"));
}

void PaintSpot(Canvas& canvas, const ModelLine& line, MarkContext context) {
  const Vec2 radii(line.Number(2), line.Number(3, line.Number(2)));
  FillShape(canvas, line, Ellipse(Vec2(0), radii, PointsRound(std::max(radii.x, radii.y), context)));
}

void PaintPatch(Canvas& canvas, const ModelLine& line, MarkContext) {
  FillShape(canvas, line, Outline(PointsAboutAnchor(line, 3), line.Has("smooth") ? 3 : 1));
}

void PaintLine(Canvas& canvas, const ModelLine& line, MarkContext) {
  const auto points = SmoothCurve(PointsAboutAnchor(line, 2), line.Has("sharp") ? 1 : 3, false);
  canvas.Stroke(Path(points.begin(), points.end()), line.Option("width", 0, kLineWidth), line.Colour());
}

// Paints the teeth that the options ask for, hanging from `upper` and standing on `lower`.
void PaintTeeth(Canvas& canvas, const ModelLine& line, const std::function<float(float)>& upper,
                const std::function<float(float)>& lower, bool rimmed) {
  const float halfWidth = line.Number(2);
  struct Row {
    std::string_view option;
    float direction;
    bool pointed;
  };
  std::vector<Path> teeth;
  for (const auto [option, direction, pointed] : {Row{"fangs", -1, true}, {"teeth", -1, false}, {"tusks", 1, true}}) {
    // An absent option counts as 0, so its row adds no teeth.
    const float count = line.Option(option, 0, 0);
    const float spread = halfWidth * (pointed ? (count > 2 ? 0.78f : 0.9f) : std::min(0.75f, count * 0.24f));
    // Teeth sit in equal shares of the spread and fill at most 0.9 of a share, which leaves gaps.
    // Two fangs in a half width of 0.5 have a spread of 0.45; their shares would allow 0.2025, the
    // cap is 0.115, so `half` is 0.115 and the centres are at -0.225 and 0.225.
    const float half = std::min(spread / count * 0.9f, std::max(0.065f, halfWidth * 0.23f));
    const float length = line.Option(option, 1, half * 1.8f) * direction;
    const auto& gum = direction < 0 ? upper : lower;
    for (float i = 0; i < count; ++i) {
      const float x = spread * ((2 * i + 1) / count - 1), tip = gum(x) + length;
      std::vector<Vec4> corners{{x - half, gum(x - half), 0, 0}, {x + half, gum(x + half), 0, 0}};
      corners.emplace_back(pointed ? x : x + half * 0.9f, tip, 0, 0);
      if (!pointed) corners.emplace_back(x - half * 0.9f, tip, 0, 0);
      teeth.push_back(Outline(corners, 1));
    }
  }
  // Returning before NextLayer keeps a toothless mouth from using up a layer.
  if (teeth.empty()) return;
  canvas.NextLayer();
  // The rims go down before the first fill, so that no rim lies over a neighbouring tooth.
  for (Path rim : rimmed ? teeth : std::vector<Path>()) {
    rim.push_back(rim.front());
    canvas.Stroke(rim, kLineWidth, kModelInk);
  }
  if (rimmed) canvas.NextLayer();
  for (const Path& tooth : teeth) canvas.Fill(tooth, Vec3(1), false);
}

void PaintOpenMouth(Canvas& canvas, const ModelLine& line, float topSag, float bottomSag) {
  const float halfWidth = line.Number(2);
  const auto lip = [=](float sag) {
    // Rounding at a corner can make the base slightly negative, and a fractional power of that is
    // NaN, hence the clamp.
    return [=](float x) { return -sag * std::pow(std::max(0.f, 1 - x * x / halfWidth / halfWidth), 0.7f); };
  };
  const auto upper = lip(topSag), lower = lip(bottomSag);
  Path outline;
  // The ellipse supplies the x positions and the choice of lip, and its height is not used
  // otherwise. Both lips are at 0 in the corners, so either choice is right there.
  for (Vec2 point : Ellipse(Vec2(0), Vec2(halfWidth, 1), 20)) {
    outline.emplace_back(point.x, point.y > 0 ? upper(point.x) : lower(point.x));
  }
  canvas.Fill(outline, line.OptionColour("inside", kThroat), false);
  if (!line.Has("inside")) {
    canvas.NextLayer();
    const float gap = bottomSag - topSag;
    Path tongue = Ellipse({0, -bottomSag}, {halfWidth * 0.55f, gap * 0.42f}, 14);
    // Lifts the points that would hang below the lower lip, so that the tongue stays inside the
    // mouth.
    for (Vec2& point : tongue) point.y = std::max(point.y, lower(point.x));
    canvas.Fill(tongue, kTongue, false);
  }
  PaintTeeth(canvas, line, upper, lower, false);
  canvas.NextLayer();
  // The closed outline is stroked as two runs that share the point at `half`: 20 points become 21
  // once closed, and each run takes 11.
  const auto half = static_cast<ptrdiff_t>(outline.size() / 2);
  outline.push_back(outline.front());
  canvas.Stroke({outline.begin(), outline.begin() + half + 1}, kLineWidth * 0.85f, kModelInk);
  canvas.Stroke({outline.begin() + half, outline.end()}, kLineWidth * 0.85f, kModelInk);
}

void PaintShutMouth(Canvas& canvas, const ModelLine& line, float sag) {
  const float halfWidth = line.Number(2);
  // The same parabola that Arc draws, so the teeth start on the line of the mouth, which is
  // stroked over their gums afterwards.
  const auto lip = [=](float x) { return -sag * (1 - x * x / halfWidth / halfWidth); };
  PaintTeeth(canvas, line, lip, lip, true);
  canvas.NextLayer();
  canvas.Stroke(Arc(Vec2(0), halfWidth, sag), kLineWidth, kModelInk);
}

void PaintMouth(Canvas& canvas, const ModelLine& line, MarkContext) {
  const float halfWidth = line.Number(2);
  // A positive sag bends a lip down in the middle and a negative one arches it up. A gasp of half
  // width 0.2 with no depth of its own reaches 0.24 above and below its anchor.
  const auto depth = [&](float share) { return line.Number(3, halfWidth * share); };
  if (line.name == "grin") {
    PaintOpenMouth(canvas, line, depth(0.85f) * line.Option("curl", 0, 0.12f), depth(0.85f));
  } else if (line.name == "gasp") {
    PaintOpenMouth(canvas, line, -depth(1.2f), depth(1.2f));
  } else if (line.name == "wail") {
    PaintOpenMouth(canvas, line, -depth(0.8f), depth(0.8f) * 0.1f);
  } else if (line.name == "smile") {
    PaintShutMouth(canvas, line, depth(0.4f));
  } else if (line.name == "frown") {
    PaintShutMouth(canvas, line, -depth(0.35f));
  } else if (line.name == "cat") {
    // Nothing here asks for teeth, so `fangs`, `teeth` or `tusks` on a cat's mouth are later
    // refused as unread options.
    for (float side : {-0.5f, 0.5f}) {
      canvas.Stroke(Arc({side * halfWidth, 0}, halfWidth / 2, depth(0.35f)), kLineWidth * 0.9f, kModelInk);
    }
  } else {
    line.Fail("the style is none of grin, gasp, wail, smile, frown and cat");
  }
}

void PaintShutEye(Canvas& canvas, const ModelLine& line, MarkContext) {
  const float radius = line.Number(2);
  // Eyes with a radius below 0.125 get a thinner stroke, so that the line does not swamp them.
  canvas.Stroke(Arc(Vec2(0), radius * 0.7f, radius * 0.3f), std::min(kLineWidth, radius * 0.4f), kModelInk);
}

const auto& Painters() {
  static const std::map<std::string_view, void (*)(Canvas&, const ModelLine&, MarkContext)> kPainters{
      {"spot", PaintSpot}, {"patch", PaintPatch}, {"line", PaintLine}, {"mouth", PaintMouth}, {"eye", PaintShutEye}};
  return kPainters;
}

// The ink rim of an eye: a dish that reaches back into the head, however much the head curves away beneath it.
Geometry EyeSocket(const Path& edge, float depth) {
  Geometry socket;
  const auto count = static_cast<uint32_t>(edge.size());
  for (Vec2 point : edge) {
    // Three vertices per edge point: halfway in, on the edge, and behind the surface. Band 0 joins
    // the first two and band 1 the last two, and the modulo closes the loop: with 8 points, i = 7
    // in band 1 joins a = 22 to b = 1.
    for (Vec3 at : {Vec3(point * 0.5f, 0.012f), Vec3(point, 0.012f), Vec3(point * 0.8f, -depth)}) {
      socket.vertices.push_back({at, {0, 0, 1}, kModelInk, false, false});
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    for (uint32_t band = 0; band < 2; ++band) {
      const uint32_t a = 3 * i + band, b = 3 * ((i + 1) % count) + band;
      socket.indices.insert(socket.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  }
  return socket;
}

}  // namespace

bool IsMark(const ModelLine& line) { return Painters().contains(line.kind); }

Vec2 MarkAnchor(const ModelLine& line) {
  if (line.kind != "patch" && line.kind != "line") return {line.Number(0), line.Number(1)};
  const std::vector<Vec4> points = line.Groups(0, 2, 2);
  // The middle point, or halfway between the two middle ones: 5 points use index 2 twice, 4 points
  // use indices 2 and 1.
  if (line.kind == "line") return (points[points.size() / 2] + points[(points.size() - 1) / 2]) / 2.f;
  Vec2 sum(0);
  for (const Vec4& point : points) sum += Vec2(point);
  return sum / static_cast<float>(points.size());
}

void PaintMark(Canvas& canvas, const ModelLine& line, MarkContext context) {
  // Throws std::out_of_range for a kind that IsMark does not accept.
  Painters().at(line.kind)(canvas, line, context);
}

Geometry BuildEye(const ModelLine& line, MarkContext context) {
  const float radius = line.Number(2);
  const Vec2 radii(radius, line.Number(3, radius * 1.08f));
  const int points = PointsRound(radius, context);
  const Path edge = Ellipse(Vec2(0), radii, points);
  Canvas canvas(Dome({radii, 0.035f + radius * 0.3f}), std::max(radius * 0.4f, 0.07f), 0.014f);
  const auto disc = [&](Vec2 centre, Vec2 size, Vec3 colour) {
    canvas.NextLayer();
    canvas.Fill(Ellipse(centre, size, PointsRound(size.y, context)), colour, false);
  };
  canvas.Fill(edge, line.OptionColour("ground", Vec3(1)), false);

  // Pupils turn a little towards the nose, which makes a face look at the viewer rather than past.
  const Vec2 look =
      radii * Vec2(line.Option("look", 0, MarkAnchor(line).x > 0.05f ? -0.13f : 0), line.Option("look", 1, -0.05f));
  Vec2 pupil = radii * line.Option("pupil", 0, 0.56f);
  // Worked out before `iris` and `slit` reshape the pupil, so the glint keeps its place and size
  // whatever those options do.
  const Vec2 glint = look + pupil * Vec2(-0.36f * context.side, 0.4f);
  const float glintRadius = pupil.x * 0.34f;
  if (line.Has("iris")) {
    // With the default pupil of 0.56, the iris covers 0.672 of the eye's radii and the pupil
    // shrinks to 0.448.
    disc(look, pupil * 1.2f, line.OptionColour("iris", kModelInk));
    pupil *= 0.8f;
  }
  if (line.Has("slit")) pupil *= Vec2(0.45f, 1.25f);
  disc(look, pupil, line.OptionColour("pupil", kModelInk));
  disc(glint, Vec2(glintRadius), Vec3(1));
  canvas.Fill(Ellipse(look - (glint - look) * 1.05f, Vec2(glintRadius * 0.42f), 6), Vec3(1), false);

  if (line.Has("lid")) {
    // A positive tilt lowers the lid towards the nose, for a scowl.
    const Vec2 up = Heading(90 + line.Option("lid", 1, 0));
    // The share of the eye that the lid covers, as a height: 0 puts the edge at the top, 0.35 at
    // 0.3 of the upper radius, and 1 at the bottom.
    const Vec2 lidEdge(0, radii.y * (1 - 2 * line.Option("lid", 0, 0.35f)));
    for (int gap = 0; gap < 2; ++gap) canvas.NextLayer();
    // The ink lid reaches kEyeRim lower than the coloured one painted over it, which leaves a dark
    // strip along the edge.
    canvas.Fill(ClipOutline(edge, lidEdge - up * kEyeRim, up), kModelInk, false);
    for (int gap = 0; gap < 2; ++gap) canvas.NextLayer();
    canvas.Fill(ClipOutline(edge, lidEdge, up), line.OptionColour("lid", kModelInk), false);
  }
  Geometry eye = canvas.geometry();
  eye.Append(EyeSocket(Ellipse(Vec2(0), radii + kEyeRim + 0.014f, points), radius * 0.7f));
  return eye;
}

}  // namespace fk
