/*
 * Builds the solid shapes of a model as coloured triangle geometry. BuildSolid picks a builder by
 * the line's kind, has it make the shape about its own origin, and then scales, turns and places
 * the result. Apart from Plate, which makes its triangles directly, the builders describe a
 * surface as Rings, some by way of Spin, and hand them to Skin. Skin adds normals and colours,
 * joins neighbouring rings and finally lets TurnOutward correct a surface that came out inside
 * out, so a builder may list its rings from either end.
 */
#include "engine/models/solids.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/models/curves.h"

namespace fk {
namespace {

// Lengths up to this count as zero, both for directions and for edges that have shrunk to a point.
constexpr float kTiny = 1e-5f;

// A surface as rings of points, from one end of a shape to the other. A ring may be shrunk to a point.
struct Rings {
  // The rings must have equally many points, because Skin joins them column by column.
  std::vector<std::vector<Vec3>> points;
  // How far along the shape each ring is, 0 to 1, for stripes and tips.
  std::vector<float> along;
};

int RoundUpTo(float value, int multiple) {
  // Gives at least one whole multiple: 13 in steps of 4 becomes 16, and 0 becomes 4.
  return std::max(1, static_cast<int>(std::ceil(value / static_cast<float>(multiple)))) * multiple;
}

int Count(const ModelLine& line, std::string_view option) {
  // An absent option counts as one band, which ColourAt never finds odd.
  return std::max(1, static_cast<int>(line.Option(option, 0, 1)));
}

// A polygon strays from its circle by radius / sides², so even roundness takes sides in step with the root.
int SidesFor(float radius, float detail) { return std::max(6, RoundUpTo(38 * std::sqrt(radius) * detail, 2)); }

// Ribs, hems and gores each need their own points to fall on the ring's.
int SidesFor(const ModelLine& line, float radius, float detail) {
  const int waves = std::max(Count(line, "ribs"), Count(line, "hem"));
  // Waves get at least four points apiece and take precedence over gores. A radius of 0.25 at
  // detail 1 starts from 20 sides; 6 ribs raise that to 24, while 5 gores leave it at 20.
  return RoundUpTo(static_cast<float>(SidesFor(radius, detail)), waves > 1 ? waves * 4 : Count(line, "gores"));
}

// Yields zero for a vector too short to normalise, where glm::normalize could give NaN. NormalAt
// and Tube rely on this.
Vec3 Direction(Vec3 vector) { return glm::length(vector) > kTiny ? glm::normalize(vector) : Vec3(0); }

Vec3 NormalAt(const Rings& rings, size_t row, size_t column) {
  const auto& points = rings.points;
  const size_t last = points.size() - 1, sides = points[row].size();
  // The longer chord counts for more, so that a bevel does not bend the flat face beside it.
  const Vec3 up = points[std::min(row + 1, last)][column] - points[row ? row - 1 : 0][column];
  const Vec3 round = points[row][(column + 1) % sides] - points[row][(column + sides - 1) % sides];
  if (glm::length(round) > kTiny) return Direction(glm::cross(Direction(round), Direction(up)));

  // The ring is a point here, so there is no chord around it. The normal is summed from the fan of
  // triangles to the neighbouring ring, and the sign flips for the first row because its neighbour
  // lies on the other side.
  const auto& next = points[row ? row - 1 : 1];
  const Vec3 pole = points[row][0];
  Vec3 sum(0);
  for (size_t i = 0; i < sides; ++i) sum += glm::cross(next[i] - pole, next[(i + 1) % sides] - pole);
  return glm::normalize(row ? sum : -sum);
}

Vec3 ColourAt(const ModelLine& line, float along, float round) {
  const auto odd = [&](std::string_view option, float at) {
    // With 4 stripes, a position of 0.3 gives 1.2, hence band 1, which is odd and takes the stripe
    // colour.
    return static_cast<int>(at * static_cast<float>(Count(line, option))) % 2 == 1;
  };
  Vec3 colour = line.Colour();
  if (odd("stripes", along)) colour = line.OptionColour("stripes", colour);
  if (odd("gores", round)) colour = line.OptionColour("gores", colour);
  // Later options win, so `base` and `tip` paint over stripes and gores. Their default of 0
  // matches no position.
  if (along < line.Option("base", 0, 0)) colour = line.OptionColour("base", colour);
  if (along > 1 - line.Option("tip", 0, 0)) colour = line.OptionColour("tip", colour);
  return colour;
}

void TurnOutward(Geometry& geometry) {
  float volume = 0;
  const auto corner = [&](size_t i) { return geometry.vertices[geometry.indices[i]].position; };
  for (size_t i = 0; i < geometry.indices.size(); i += 3) {
    // Adds up six times the signed volume between the origin and each triangle. For a closed
    // surface a negative total means that the triangles face inwards, as when a lathe profile is
    // written from top to bottom.
    volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2)));
  }
  if (volume >= 0) return;
  for (ModelVertex& vertex : geometry.vertices) vertex.normal = -vertex.normal;
  for (size_t i = 0; i < geometry.indices.size(); i += 3) std::swap(geometry.indices[i], geometry.indices[i + 1]);
}

Geometry Skin(const ModelLine& line, const Rings& rings) {
  Geometry geometry;
  const size_t sides = rings.points.front().size();
  // The latest vertex made for each point. It is shared until the colour changes.
  std::vector<std::optional<uint32_t>> made(rings.points.size() * sides);
  const auto vertex = [&](size_t row, size_t column, Vec3 colour) {
    auto& index = made[row * sides + column];
    // A change of colour makes a new vertex at the same point, which keeps the border between two
    // colours sharp instead of blended.
    if (!index || geometry.vertices[*index].colour != colour) {
      index = static_cast<uint32_t>(geometry.vertices.size());
      geometry.vertices.push_back({rings.points[row][column], NormalAt(rings, row, column), colour});
    }
    return *index;
  };
  for (size_t row = 0; row + 1 < rings.points.size(); ++row) {
    const auto &lower = rings.points[row], &upper = rings.points[row + 1];
    for (size_t i = 0; i < sides; ++i) {
      const size_t next = (i + 1) % sides;
      // A face is coloured by its middle, so both of its triangles agree. The cap of 0.999 keeps a
      // position of 1 from opening one band too many.
      const Vec3 colour = ColourAt(line, std::min(0.999f, (rings.along[row] + rings.along[row + 1]) / 2),
                                   (static_cast<float>(i) + 0.5f) / static_cast<float>(sides));
      const uint32_t a = vertex(row, i, colour), b = vertex(row, next, colour);
      const uint32_t c = vertex(row + 1, next, colour), d = vertex(row + 1, i, colour);
      // Where a ring has shrunk to a point, the triangle with its edge on that ring has no area
      // and is left out.
      if (glm::distance(lower[i], lower[next]) > kTiny) geometry.indices.insert(geometry.indices.end(), {a, b, c});
      if (glm::distance(upper[i], upper[next]) > kTiny) geometry.indices.insert(geometry.indices.end(), {a, c, d});
    }
  }
  TurnOutward(geometry);
  return geometry;
}

// Spins a profile of (radius, height) points about the y axis.
Rings Spin(const ModelLine& line, const std::vector<Vec4>& profile, int sides) {
  const auto [low, high] = std::ranges::minmax(profile, {}, [](const Vec4& point) { return point.y; });
  Rings rings;
  for (const Vec4& point : profile) {
    // Confines the hem to the lowest third: 1 at the bottom, 0.5 a sixth of the way up, and 0 from
    // a third upwards.
    const float lowness = std::max(0.f, 1 - 3 * (point.y - low.y) / (high.y - low.y));
    auto& ring = rings.points.emplace_back();
    for (int i = 0; i < sides; ++i) {
      const float angle = kFullTurn * static_cast<float>(i) / static_cast<float>(sides);
      // Half the angle with the sign dropped gives one crest per rib. With 6 ribs of depth 0.2,
      // angle 0 keeps the full radius and 30 degrees falls in a groove at 0.8 of it.
      const float rib = std::abs(std::cos(angle * line.Option("ribs", 0, 0) / 2));
      const float radius = std::max(0.f, point.x) * (1 - line.Option("ribs", 1, 0) * (1 - rib));
      const float wave = std::cos(angle * line.Option("hem", 0, 0)) * line.Option("hem", 1, 0);
      // The wave fades out within 0.25 of the axis, so that the points of a pole stay together.
      const float height = point.y - wave * lowness * std::min(1.f, radius * 4);
      ring.emplace_back(radius * std::sin(angle), height, radius * std::cos(angle));
    }
    rings.along.push_back(static_cast<float>(rings.along.size()) / static_cast<float>(profile.size() - 1));
  }
  return rings;
}

Vec3 Radii(const ModelLine& line) {
  // Numbers 0 to 2 hold the position. A single size serves for all three axes.
  const Vec3 radii{line.Number(3), line.Number(4, line.Number(3)), line.Number(5, line.Number(3))};
  if (std::min({radii.x, radii.y, radii.z}) <= 0) line.Fail("a size must be above 0");
  return radii;
}

Geometry Ball(const ModelLine& line, float detail) {
  const Vec3 radii = Radii(line);
  const float largest = std::max({radii.x, radii.y, radii.z});
  // Rows come in a multiple of the stripes, so that stripe borders fall on rings.
  const int rows = RoundUpTo(static_cast<float>(SidesFor(largest, detail)) / 2, Count(line, "stripes"));
  std::vector<Vec4> profile;
  for (int row = 0; row <= rows; ++row) {
    const float angle = kFullTurn / 2 * static_cast<float>(row) / static_cast<float>(rows);
    const float height = -std::cos(angle);
    // The ends are set to exactly 0, since the sine of half a turn is not quite 0 in floating
    // point. A taper of 0.3 widens the ball towards the bottom, up to a factor of 1.3, and narrows
    // it towards the top, down to 0.7.
    profile.emplace_back(row % rows ? std::sin(angle) * (1 - line.Option("taper", 0, 0) * height) : 0, height, 0, 0);
  }
  Rings rings = Spin(line, profile, SidesFor(line, std::max(radii.x, radii.z), detail));
  for (auto& ring : rings.points) {
    // Stretched before Skin runs, so the normals are taken from the final shape.
    for (Vec3& point : ring) point *= radii;
  }
  return Skin(line, rings);
}

// A box with rounded edges: the eight parts of a ball, pushed apart.
Geometry Box(const ModelLine& line, float detail) {
  const Vec3 half = Radii(line);
  const float thinnest = std::min({half.x, half.y, half.z});
  // Some rounding always remains, and it stays below the thinnest half size, so `half - radius` is
  // above 0 on all axes.
  const float radius = std::clamp(line.Option("round", 0, thinnest * 0.4f), thinnest * 0.05f, thinnest * 0.98f);
  const int steps = std::max(2, SidesFor(radius, detail) / 4);
  const auto arc = [&](int quarter, int step) {
    const float angle = kFullTurn / 4 * (static_cast<float>(quarter) + static_cast<float>(step) / steps);
    return Vec2(std::sin(angle), std::cos(angle));
  };
  Rings rings;
  rings.points.emplace_back(4 * (steps + 1), Vec3(0, -half.y, 0));
  // Both halves include the ring at the equator. The two copies are pushed apart by `half -
  // radius`, and the band between them forms the upright sides; repeated columns between quarters
  // do the same around the box.
  for (int row = 0; row < 2 * (steps + 1); ++row) {
    const bool upper = row > steps;
    const Vec2 latitude = arc(upper, row % (steps + 1));
    auto& ring = rings.points.emplace_back();
    for (int i = 0; i < 4 * (steps + 1); ++i) {
      const int quarter = i / (steps + 1);
      // At the top and bottom rows the points of a quarter would otherwise coincide, and NormalAt
      // would take the ring for a pole.
      const Vec2 round = arc(quarter, i % (steps + 1)) * std::max(latitude.x, 0.05f);
      const Vec3 side(quarter < 2 ? 1 : -1, upper ? 1 : -1, quarter == 0 || quarter == 3 ? 1 : -1);
      Vec3 point = side * (half - radius) + radius * Vec3(round.x, -latitude.y, round.y);
      const float width = 1 - line.Option("taper", 0, 0) * point.y / half.y;
      ring.push_back(point * Vec3(width, 1, width));
    }
  }
  rings.points.emplace_back(4 * (steps + 1), Vec3(0, half.y, 0));
  // Measured by height rather than by ring number: -half.y gives 0, the middle 0.5, and half.y 1.
  for (const auto& ring : rings.points) rings.along.push_back(0.5f + ring[0].y / half.y / 2);
  return Skin(line, rings);
}

Geometry Lathe(const ModelLine& line, float detail) {
  std::vector<Vec4> profile = line.Groups(3, 2, 2);
  const float widest = std::ranges::max(profile, {}, [](const Vec4& point) { return point.x; }).x;
  // An end that is not on the axis gets a point there, which closes the shape with a flat cap.
  if (profile.front().x > 0) profile.insert(profile.begin(), Vec4(0, profile.front().y, 0, 0));
  if (profile.back().x > 0) profile.emplace_back(0, profile.back().y, 0, 0);
  profile = line.Has("sharp") ? BevelledCurve(profile, 0.035f) : SmoothCurve(profile, detail > 0.7f ? 3 : 2, false);
  // Keeps inner rings from shrinking to a point, since NormalAt expects poles at the ends alone.
  for (size_t i = 1; i + 1 < profile.size(); ++i) profile[i].x = std::max(profile[i].x, 0.004f);
  return Skin(line, Spin(line, profile, SidesFor(line, widest, detail)));
}

Geometry Ring(const ModelLine& line, float detail) {
  const float radius = line.Number(3), thickness = line.Number(4);
  const Vec2 section(thickness, line.Number(5, thickness));
  std::vector<Vec4> profile;
  for (Vec2 point : Ellipse({radius, 0}, section, SidesFor(thickness, detail * 0.8f))) {
    // Mirrors the section about the ring's radius: with a radius of 0.5, a point at 0.6 goes to
    // 0.4.
    profile.emplace_back(2 * radius - point.x, point.y, 0, 0);
  }
  // Repeating the first point closes the section, as Skin does not join the last ring to the
  // first.
  profile.push_back(profile.front());
  return Skin(line, Spin(line, profile, SidesFor(line, radius, detail)));
}

// A curve of (x, y, z, radius) points, fleshed out and rounded at both ends.
Geometry Tube(const ModelLine& line, float detail) {
  std::vector<Vec4> path = line.Groups(0, 4, 2);
  // Rings are laid out from the first point and BuildSolid moves them back to it, so `turn` and
  // `scale` act about the tube's start.
  const Vec4 start(Vec3(path.front()), 0);
  const auto spans = static_cast<float>(path.size() - 1);
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    // Two equal neighbours would leave a stretch with no direction for the rings to face.
    if (Vec3(path[i]) == Vec3(path[i - 1])) line.Fail("a point is repeated");
    length += glm::distance(Vec3(path[i]), Vec3(path[i - 1]));
  }
  const int sides =
      SidesFor(line, std::ranges::max(path, {}, [](const Vec4& point) { return point.w; }).w, detail * 0.85f);
  // Longer spans are cut more finely: an average of 0.3 at detail 1 gives 3.3, rounded up to 4
  // below. A tube of two points is straight and needs one piece, unless its bands ask for more.
  const float curved = path.size() > 2 ? std::clamp(length / spans * 11 * detail, 2.f, 5.f) : 1.f;
  const float banded = line.Has("tip") || line.Has("base") ? 4.f : static_cast<float>(Count(line, "stripes"));
  path = line.Has("sharp") ? BevelledCurve(path, 0.06f)
                           : SmoothCurve(path, RoundUpTo(std::max(curved, banded / spans), 1), false);

  const float flatness = line.Option("flat", 0, 1);
  const int capRows = std::max(2, sides / 4);
  Rings rings;
  // The axis that `flat` shrinks starts as near to z as it can, and is carried along the curve without twisting.
  Vec3 thin = std::abs(Direction(path[1] - path[0]).z) > 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
  for (size_t i = 0; i < path.size(); ++i) {
    const size_t last = path.size() - 1;
    // The mean of the directions into and out of the point. At either end one of them is zero, so
    // the other decides.
    const Vec3 ahead =
        Direction(Direction(path[std::min(i + 1, last)] - path[i]) + Direction(path[i] - path[i ? i - 1 : 0]));
    // Removes the part that points along the curve, so `thin` stays at right angles to it.
    thin = Direction(thin - ahead * glm::dot(thin, ahead));
    const float radius = std::max(path[i].w, 0.012f);
    // An end is a half ball, or a single point where it is too thin for the difference to show.
    const int rowStep = radius < 0.03f ? capRows : 1;
    // The first point adds the rows before it and the last the rows after it, while points between
    // get a single ring. For a thin end the step skips from the tip straight to the full ring.
    for (int row = i == 0 ? -capRows : 0; row <= (i == last ? capRows : 0); row += rowStep) {
      const float angle = kFullTurn / 4 * static_cast<float>(row) / static_cast<float>(capRows);
      const Vec3 centre = Vec3(path[i] - start) + ahead * radius * std::sin(angle);
      auto& ring = rings.points.emplace_back();
      for (Vec2 point : Ellipse(Vec2(0), Vec2(radius * std::cos(angle)), sides)) {
        ring.push_back(centre + thin * point.x * flatness + glm::cross(ahead, thin) * point.y);
      }
      // Cap rows share the position of their end point, so stripes are spread over the path and
      // not over the caps.
      rings.along.push_back(static_cast<float>(i) / static_cast<float>(last));
    }
  }
  return Skin(line, rings);
}

// An outline cut from a sheet. Its edge is rounded off, so that the ink line follows it all the way round.
Geometry Plate(const ModelLine& line, float detail) {
  const std::vector<Vec2> outline = Outline(line.Groups(3, 2, 3), line.Has("smooth") ? (detail > 0.7f ? 4 : 3) : 1);
  const float half = line.Option("thick", 0, 0.08f) / 2;
  const auto count = static_cast<uint32_t>(outline.size());
  const Vec3 colour = line.Colour();

  Geometry front;
  for (Vec2 point : outline) front.vertices.push_back({{point, half}, {0, 0, 1}, colour});
  front.indices = Triangulate(outline);
  std::vector<uint32_t> cornerOfRim;
  for (uint32_t i = 0; i < count; ++i) {
    const Vec2 in = glm::normalize(outline[i] - outline[(i + count - 1) % count]);
    const Vec2 out = glm::normalize(outline[(i + 1) % count] - outline[i]);
    const Vec2 before(in.y, -in.x), after(out.y, -out.x), between = glm::normalize(before + after);
    // A left turn sharper than about 53 degrees, whose cosine is 0.6. Such a corner gets three rim
    // vertices with normals of their own, and other corners get one.
    const bool pointed = Cross2(in, out) > 0 && glm::dot(in, out) < 0.6f;
    for (Vec2 outward : pointed ? std::vector{before, between, after} : std::vector{between}) {
      front.vertices.push_back({{outline[i] + outward * half * 0.6f, 0}, {outward, 0}, colour});
      cornerOfRim.push_back(i);
    }
  }
  for (uint32_t i = 0; i < cornerOfRim.size(); ++i) {
    const uint32_t next = (i + 1) % cornerOfRim.size();
    front.indices.insert(front.indices.end(), {cornerOfRim[i], count + i, count + next});
    // Steps between rim vertices of the same corner need one triangle, and others need a second to
    // reach the next corner. A square has 12 rim vertices and so 16 rim triangles.
    if (cornerOfRim[next] == cornerOfRim[i]) continue;
    front.indices.insert(front.indices.end(), {cornerOfRim[i], count + next, cornerOfRim[next]});
  }
  Geometry back = front;
  // Mirroring gives the back half, and Transform restores the winding. The two halves meet at the
  // rim, which lies at z = 0.
  back.Transform(glm::scale(Mat4(1), Vec3(1, 1, -1)));
  front.Append(back);
  return front;
}

}  // namespace

std::optional<Geometry> BuildSolid(const ModelLine& line, float detail) {
  static const std::map<std::string_view, Geometry (*)(const ModelLine&, float)> kShapes{
      {"ball", Ball}, {"box", Box}, {"lathe", Lathe}, {"plate", Plate}, {"ring", Ring}, {"tube", Tube}};
  const auto shape = kShapes.find(line.kind);
  if (shape == kShapes.end()) return std::nullopt;

  Geometry geometry = shape->second(line, detail);
  // Applied from right to left: scale, turn, then move. One number after `scale` serves for all
  // axes, so `scale 2` gives 2, 2, 2 and `scale 1 2` gives 1, 2, 1.
  geometry.Transform(glm::translate(Mat4(1), line.Point(0)) *
                     glm::mat4_cast(Euler(line.OptionVector("turn", Vec3(0)))) *
                     glm::scale(Mat4(1), line.OptionVector("scale", Vec3(line.Option("scale", 0, 1)))));
  const bool shaded = !line.Has("glow"), outlined = !line.Has("soft");
  for (ModelVertex& vertex : geometry.vertices) {
    vertex.shaded = shaded;
    vertex.outlined = outlined;
  }
  return geometry;
}

}  // namespace fk
