#pragma once

#include "engine/scene_object.h"

namespace fk {

// On the root of a template, points at the one object in it that its user needs.
class SceneObjectHolder : public Component {
 public:
  Ref<SceneObject> referenceToSceneObject;
};

}  // namespace fk
