#pragma once

#include "engine/component.h"

namespace fk {

// Carries a monster or a chest on the camera screen.
// TODO: everything but the mount.
class ARGyroObjectHolderController : public Component {
 public:
  Ref<SceneObject> objectVisualHolder;
};

}  // namespace fk
