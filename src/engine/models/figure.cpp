/*
 * Merges the geometry of all joints into one mesh, in which each vertex is stored in the space of
 * its joint and carries that joint's index. AddTo builds a matching tree of scene objects and
 * hands them to the renderer in the same order, so the index finds the object that moves the
 * vertex. Copies share the mesh and the material, and have only their objects to themselves.
 */
#include "engine/models/figure.h"

#include <fmt/format.h>

#include "engine/models/model_line.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

// Small figures get a finer line, though not in proportion, or it would vanish beside a large one.
float OutlineWidth(const Bounds& bounds) { return 0.012f + 0.011f * bounds.size.y; }

Color ToColor(Vec3 colour) { return {colour.r, colour.g, colour.b}; }

}  // namespace

Figure::Figure(const Model& model)
    : plan_(model.plan),
      bounds_(model.bounds()),
      material_(MakeOutlinedMaterial(Shader::Toon, ToColor(kModelInk), OutlineWidth(bounds_))) {
  // Checked before the joint index is narrowed to a uint8_t below.
  if (model.joints.size() > Mesh::kMaxNodes) throw ModelError(fmt::format("more than {} joints", Mesh::kMaxNodes));
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> triangles;
  for (const ModelJoint& joint : model.joints) {
    // Must run before this joint's vertices are added: with 100 already there, index 3 becomes
    // 103.
    for (uint32_t index : joint.geometry.indices) triangles.push_back(static_cast<uint32_t>(vertices.size()) + index);
    // The conjugate undoes a unit rotation, which takes vertices from the model's space to the
    // joint's.
    const Quat toJoint = glm::conjugate(joint.rotation);
    for (const ModelVertex& from : joint.geometry.vertices) {
      MeshVertex& vertex = vertices.emplace_back();
      vertex.position = toJoint * (from.position - joint.position);
      vertex.normal = toJoint * from.normal;
      vertex.color = Color32::Of(ToColor(from.colour));
      vertex.node = static_cast<uint8_t>(joints_.size());
      if (!from.outlined) vertex.outline = 0;
      if (!from.shaded) vertex.shading = vertex.gloss = 0;
    }
    joints_.push_back({joint.name, joint.parent, joint.position, joint.rotation});
  }
  mesh_ = std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
}

SceneObject& Figure::AddTo(SceneObject& parent) const {
  std::vector<Ref<SceneObject>> nodes;
  for (const Joint& joint : joints_) {
    const bool topmost = joint.parent < 0;
    // A parent must come before its children in the list, or its node does not exist yet.
    SceneObject& node = (topmost ? parent : *nodes[joint.parent]).AddChild(joint.name);
    // Only eyes and mouths are turned at rest, and nothing hangs on them.
    node.SetLocalPosition(joint.position - (topmost ? Vec3(0) : joints_[joint.parent].position));
    node.SetLocalRotation(joint.rotation);
    nodes.emplace_back(node);
  }
  SceneObject& top = *nodes.front();
  auto& renderer = top.Add<MeshRenderer>();
  renderer.mesh = mesh_;
  renderer.nodes = std::move(nodes);
  renderer.SetMaterial(material_);
  return top;
}

}  // namespace fk
