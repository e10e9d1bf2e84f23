#pragma once

namespace fk {

class SceneObject;

void BuildFightScene(SceneObject& scene);

}  // namespace fk
