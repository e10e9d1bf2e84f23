#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/models/model.h"

namespace fk {

class Material;
class Mesh;
class SceneObject;

// A model made ready for the scene: one toon mesh, shared by all its copies, and the joints that move it.
class Figure {
 public:
  struct Joint {
    std::string name;
    int parent;
    // In the model's space.
    Vec3 position;
    Quat rotation;
  };

  // Throws ModelError when the model has more joints than a mesh can follow.
  explicit Figure(const Model& model);

  const std::string& plan() const { return plan_; }
  const Bounds& bounds() const { return bounds_; }
  const std::vector<Joint>& joints() const { return joints_; }

  // Adds an object for each joint under `parent`, and returns the topmost, which carries the renderer.
  SceneObject& AddTo(SceneObject& parent) const;

 private:
  std::string plan_;
  Bounds bounds_;
  std::vector<Joint> joints_;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
};

}  // namespace fk
