#pragma once

#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace fk {

// Draws a mesh. A toon mesh costs two draw calls with its outline, however many nodes it has; other meshes are batched
// like sprites.
class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;
  // The objects that move the rigid parts of a toon mesh, at most `Mesh::kMaxNodes`. The part of an inactive node is
  // not drawn. When the list is empty, the renderer's own object carries the whole mesh.
  std::vector<Ref<SceneObject>> nodes;

  Bounds localBounds() const override;
  // Follows the nodes.
  Bounds bounds() const override;
  void Draw(DrawList& list) const override;
};

}  // namespace fk
