#pragma once

namespace fk {

class SceneObject;

// Adds the blocker to a scene. Both have one.
void BuildScreenBlocker(SceneObject& scene);

}  // namespace fk
