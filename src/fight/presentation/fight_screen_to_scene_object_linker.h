#pragma once

#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {

// The registry of the fight scene's root objects.
// TODO: the rest of them.
class FightScreenToSceneObjectLinker : public Component {
 public:
  // Empty while the fight scene is not loaded.
  static Ref<FightScreenToSceneObjectLinker> instance() { return Singleton<Ref<FightScreenToSceneObjectLinker>>(); }

  void OnCreate() override { Singleton<Ref<FightScreenToSceneObjectLinker>>() = this; }

  Ref<SceneObject> fight3D;
};

}  // namespace fk
