#include "engine/models/model.h"

#include <limits>

namespace fk {
namespace {

template <typename Pick>
Vec3 Extreme(const Model& model, float start, Pick pick) {
  Vec3 extreme(start);
  for (const ModelJoint& joint : model.joints) {
    for (const ModelVertex& vertex : joint.geometry.vertices) extreme = pick(extreme, vertex.position);
  }
  return extreme;
}

}  // namespace

void Geometry::Append(const Geometry& other) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t index : other.indices) indices.push_back(first + index);
}

void Geometry::Transform(const Mat4& matrix) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (ModelVertex& vertex : vertices) {
    vertex.position = Vec3(matrix * Vec4(vertex.position, 1));
    vertex.normal = glm::normalize(normalMatrix * vertex.normal);
  }
  if (glm::determinant(normalMatrix) > 0) return;
  for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
}

size_t Model::TriangleCount() const {
  size_t count = 0;
  for (const ModelJoint& joint : joints) count += joint.geometry.indices.size() / 3;
  return count;
}

Vec3 Model::Min() const {
  return Extreme(*this, std::numeric_limits<float>::max(), [](Vec3 a, Vec3 b) { return glm::min(a, b); });
}

Vec3 Model::Max() const {
  return Extreme(*this, std::numeric_limits<float>::lowest(), [](Vec3 a, Vec3 b) { return glm::max(a, b); });
}

}  // namespace fk
