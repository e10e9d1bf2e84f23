/*
 * Places a mesh in the world, either as one piece or, for a toon mesh, with each part carried by
 * its node. Box and drawing both ask `ActiveNode` which object carries a part, so a switched-off
 * part drops out of both.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

// Null means that the part is not to be drawn: its index has no node, or the node or something
// between it and the renderer's object is switched off.
const SceneObject* ActiveNode(const MeshRenderer& renderer, size_t index) {
  if (renderer.nodes.empty()) return &renderer.object();
  const SceneObject* node = index < renderer.nodes.size() ? renderer.nodes[index].get() : nullptr;
  // Asking the flags one by one gives the same answer whether or not the renderer itself is active.
  for (const SceneObject* above = node; above && above != &renderer.object(); above = above->parent()) {
    if (!above->activeSelf()) return nullptr;
  }
  return node;
}

}  // namespace

Bounds MeshRenderer::localBounds() const { return mesh ? mesh->bounds() : Bounds(); }

Bounds MeshRenderer::bounds() const {
  if (!mesh || nodes.empty()) return Renderer::bounds();
  std::optional<Bounds> all;
  for (size_t i = 0; i < mesh->nodeBounds().size(); ++i) {
    const SceneObject* node = ActiveNode(*this, i);
    if (!node || !mesh->nodeBounds()[i]) continue;
    const Bounds part = mesh->nodeBounds()[i]->Transformed(node->worldMatrix());
    if (!all) all = part;
    all->Encapsulate(part);
  }
  // With no part left, the box shrinks to the object's position.
  return all.value_or(Bounds{object().position()});
}

void MeshRenderer::Draw(DrawList& list) const {
  if (!mesh || mesh->triangles().empty()) return;
  if (shader() != Shader::Toon) return list.AddMesh(*mesh, object().worldMatrix(), *this);

  // A matrix of zeros shrinks a part to nothing.
  std::vector<Mat4> poses(mesh->nodeBounds().size(), Mat4(0));
  for (size_t i = 0; i < poses.size(); ++i) {
    if (const SceneObject* node = ActiveNode(*this, i)) poses[i] = node->worldMatrix();
  }
  list.AddModel(*mesh, poses, *this);
}

}  // namespace fk
