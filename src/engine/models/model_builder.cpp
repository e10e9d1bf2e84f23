#include <algorithm>
#include <span>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/models/curves.h"
#include "engine/models/marks.h"
#include "engine/models/model.h"
#include "engine/models/model_line.h"
#include "engine/models/solids.h"

namespace fk {
namespace {

constexpr float kCoarsestDetail = 0.4f;
constexpr float kMarkStep = 0.11f;
constexpr float kMarkLift = 0.009f;

Mat4 Mirror(float side) { return glm::scale(Mat4(1), Vec3(side, 1, 1)); }

Mat4 TurnAbout(Vec3 pivot, Vec3 degrees) {
  return glm::translate(Mat4(1), pivot) * glm::mat4_cast(Euler(degrees)) * glm::translate(Mat4(1), -pivot);
}

// The sides that a line is built on: the one it inherits, and for a pair the other too.
std::vector<float> Sides(const ModelLine& line, float side) {
  return line.Has("pair") ? std::vector{side, -side} : std::vector{side};
}

// Where the copies that `around`, `fan` or `row` ask for go. Copies turn about `pivot` unless they name a centre.
std::vector<Mat4> Copies(const ModelLine& line, Vec3 pivot) {
  pivot = line.OptionVector("centre", pivot);
  std::vector<Mat4> copies;
  for (float i = 0, count = line.Option("around", 0, 0); i < count; ++i) {
    copies.push_back(TurnAbout(pivot, {0, line.Option("around", 1, 0) + i * 360 / count, 0}));
  }
  for (float i = 0, count = line.Option("fan", 0, 0); i < count; ++i) {
    copies.push_back(TurnAbout(pivot, {0, 0, (i - (count - 1) / 2) * line.Option("fan", 1, 360 / count)}));
  }
  for (float i = 0; i < line.Option("row", 0, 0); ++i) {
    const Vec3 step(line.Option("row", 1, 0), line.Option("row", 2, 0), line.Option("row", 3, 0));
    copies.push_back(glm::translate(Mat4(1), step * i));
  }
  return copies.empty() ? std::vector{Mat4(1)} : copies;
}

class ModelBuilder {
 public:
  explicit ModelBuilder(float detail) : detail_(detail) {}

  Model Build(std::span<const ModelLine> lines) {
    model_.joints.emplace_back().name = "body";
    BuildJoint(lines, 0, 1);
    if (model_.TriangleCount() == 0) throw ModelError("the model has no shapes");
    Resize(0, size_);
    return std::move(model_);
  }

 private:
  struct PaintedArea {
    Vec3 centre;
    float radius;
    float lift;
  };
  // The joint being filled, and what its marks are painted on and over.
  struct Target {
    int joint;
    Geometry solids;
    std::vector<PaintedArea> painted;
  };

  void BuildJoint(std::span<const ModelLine> lines, int joint, float side) {
    Target target{joint, {}, {}};
    for (size_t i = 0; i < lines.size(); ++i) {
      const ModelLine& line = lines[i];
      if (line.kind == "plan") {
        model_.plan = line.name;
      } else if (line.kind == "size") {
        size_ = line.Number(0);
      } else if (line.kind == "joint") {
        const auto rest = lines.subspan(i + 1);
        const auto end = std::ranges::find_if(rest, [&](const ModelLine& next) { return next.indent <= line.indent; });
        for (float own : Sides(line, side)) {
          // The figure faces +z, so +x is its right.
          const std::string name = line.name + (!line.Has("pair") ? "" : own > 0 ? "R" : "L");
          const int child = AddJoint(name, joint, line.Point(0) * Vec3(own, 1, 1));
          BuildJoint({rest.begin(), end}, child, own);
          if (line.Has("size")) Resize(child, line.Option("size", 0, 1));
        }
        i += static_cast<size_t>(end - rest.begin());
      } else if (IsMark(line)) {
        for (float own : Sides(line, side)) AddMark(line, target, own);
      } else {
        AddSolid(line, target, side);
      }
      line.RejectUnreadOptions();
    }
  }

  // Scales a joint that has just been built, with all that hangs on it, about its own point.
  void Resize(int first, float factor) {
    const Vec3 pivot = model_.joints[first].position;
    const Mat4 resize = glm::translate(glm::scale(glm::translate(Mat4(1), pivot), Vec3(factor)), -pivot);
    for (ModelJoint& joint : std::span(model_.joints).subspan(first)) {
      joint.position = resize * Vec4(joint.position, 1);
      joint.geometry.Transform(resize);
    }
  }

  int AddJoint(std::string name, int parent, Vec3 position, Quat rotation = {1, 0, 0, 0}) {
    model_.joints.push_back({std::move(name), parent, position, rotation, {}});
    return static_cast<int>(model_.joints.size()) - 1;
  }

  void AddSolid(const ModelLine& line, Target& target, float side) {
    const std::optional<Geometry> solid = BuildSolid(line, detail_);
    if (!solid) line.Fail("there is no such kind of line");
    ModelJoint& joint = model_.joints[target.joint];
    for (const Mat4& place : Copies(line, joint.position * Vec3(side, 1, 1))) {
      for (float own : Sides(line, side)) {
        Geometry copy = *solid;
        copy.Transform(Mirror(own) * place);
        joint.geometry.Append(copy);
        target.solids.Append(copy);
      }
    }
  }

  // The frame of a mark: on the surface, looking out halfway between the surface's normal and the painter, so that a
  // face wraps round a head and still reads from the front.
  static Mat4 FindFrame(const ModelLine& line, const Geometry& solids, float side) {
    const Mat4 view = Mirror(side) * TurnAbout(Vec3(0), {0, line.Option("from", 0, 0), 0});
    const auto spot = SurfaceOf(solids, view)(MarkAnchor(line));
    if (!spot) line.Fail("there is no shape of this joint under the mark");
    const float wrap = line.kind == "patch" || line.kind == "line" ? 0.f : line.kind == "mouth" ? 0.5f : 0.85f;
    const Vec3 out = glm::normalize(glm::mix(Vec3(0, 0, 1), spot->normal, wrap));
    const Vec3 across = glm::normalize(glm::cross(Vec3(0, 1, 0), out));
    return view * Mat4(Vec4(across, 0), Vec4(glm::cross(out, across), 0), Vec4(out, 0), Vec4(spot->position, 1)) *
           TurnAbout(Vec3(0), {0, 0, line.Option("tilt", 0, 0)});
  }

  void AddMark(const ModelLine& line, Target& target, float side) {
    const Mat4 frame = FindFrame(line, target.solids, side);
    const Vec3 anchor(frame[3]);
    const MarkContext context{detail_, side};
    // The coarser the facets, the further their corners stand out.
    const float lift = kMarkLift / (detail_ * detail_);
    Canvas canvas(SurfaceOf(target.solids, frame), kMarkStep / detail_, lift);
    PaintMark(canvas, line, context);
    Geometry mark = canvas.geometry();

    // A mark that may touch earlier ones is raised above them.
    float radius = 0, raise = 0;
    for (const ModelVertex& vertex : mark.vertices) radius = std::max(radius, glm::length(vertex.position));
    for (const PaintedArea& area : target.painted) {
      if (glm::distance(area.centre, anchor) < (area.radius + radius) * 0.8f) raise = std::max(raise, area.lift);
    }
    for (ModelVertex& vertex : mark.vertices) vertex.position += vertex.normal * raise;
    mark.Transform(frame);
    if (line.kind != "eye" && line.kind != "mouth") {
      target.painted.push_back({anchor, radius, raise + canvas.lift() - lift + Canvas::kLayerGap});
    }

    const Quat rotation = glm::quat_cast(glm::mat3(frame * Mirror(side)));
    const int owner = line.kind == "mouth" ? AddJoint("mouth", target.joint, anchor, rotation) : target.joint;
    model_.joints[owner].geometry.Append(mark);
    if (line.kind != "eye") return;
    Geometry eye = BuildEye(line, context);
    eye.Transform(glm::translate(frame, Vec3(0, 0, raise)));
    model_.joints[AddJoint("eye", target.joint, anchor, rotation)].geometry = std::move(eye);
  }

  float detail_;
  float size_ = 1;
  Model model_;
};

}  // namespace

Model BuildModel(std::string_view text) {
  const std::vector<ModelLine> lines = ModelLine::Parse(text);
  for (float detail = 1; detail >= kCoarsestDetail;) {
    Model model = ModelBuilder(detail).Build(lines);
    if (model.TriangleCount() <= kMaxModelTriangles) return model;
    // Triangles grow with a little less than the square of the detail.
    detail *=
        0.98f * std::pow(static_cast<float>(kMaxModelTriangles) / static_cast<float>(model.TriangleCount()), 0.6f);
  }
  throw ModelError(fmt::format("the model does not fit in {} triangles", kMaxModelTriangles));
}

}  // namespace fk
