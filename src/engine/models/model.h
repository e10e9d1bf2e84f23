#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace fk {

// A corner of a model's surface, in the model's own space at rest.
struct ModelVertex {
  Vec3 position{0};
  Vec3 normal{0, 0, 1};
  Vec3 colour{1};
  bool outlined = true;
  bool shaded = true;
};

// Triangles that move as one. Seen from outside, cross(b - a, c - a) of each points at the viewer.
struct Geometry {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;

  void Append(const Geometry& other);
  // Moves every vertex, keeping normals and winding right under mirroring and uneven scale.
  void Transform(const Mat4& matrix);
};

// A point that the shapes hung on it turn and grow about. The pose is in the model's space, not the parent's.
struct ModelJoint {
  std::string name;
  int parent = -1;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Geometry geometry;
};

// A figure made of rigid shapes on a tree of joints. It stands on the origin and faces +z. The text that describes one
// is explained in docs/models.md.
struct Model {
  // Names the family of clips that suits the figure.
  std::string plan;
  // Parents come before their children. The first is the root, "body".
  std::vector<ModelJoint> joints;

  size_t TriangleCount() const;
  // The box around the figure at rest.
  Bounds bounds() const;
};

// A fault in a model's text. The message names the line.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr size_t kMaxModelTriangles = 6000;

// Builds the model that `text` describes, as finely as kMaxModelTriangles allows. Throws ModelError.
Model BuildModel(std::string_view text);

}  // namespace fk
