/*
 * Publishes the scene's registry in a singleton slot when it is created and empties the slot when
 * it is removed. The accessors look up their component on its root at each call and dereference
 * the result, so the root must be set and must carry that component.
 */
#include "fight/presentation/fight_screen_to_scene_object_linker.h"

#include "engine/log.h"
#include "engine/singleton.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_cameras_controller.h"
#include "fight/presentation/general_ui_actions.h"
#include "fight/presentation/user_action_select_actions.h"

namespace fk {
namespace {

using Instance = Ref<FightScreenToSceneObjectLinker>;

template <class T>
T& ComponentOf(const Ref<SceneObject>& root) {
  return *Ref<T>(root->Get<T>());
}

}  // namespace

Instance FightScreenToSceneObjectLinker::instance() { return Singleton<Instance>(); }

UserActionSelectActions& FightScreenToSceneObjectLinker::actionBar() const {
  return ComponentOf<UserActionSelectActions>(screenUserActionSelect);
}

GeneralUIActions& FightScreenToSceneObjectLinker::hud() const { return ComponentOf<GeneralUIActions>(screenGeneralUI); }

Fight3DActions& FightScreenToSceneObjectLinker::stage() const { return ComponentOf<Fight3DActions>(fight3D); }

FightCamerasController& FightScreenToSceneObjectLinker::cameras() const {
  return ComponentOf<FightCamerasController>(fight3D);
}

void FightScreenToSceneObjectLinker::OnCreate() {
  if (instance()) LogWarning("A fight scene registry instance already exists");
  // A second registry takes over the slot despite the warning.
  Singleton<Instance>() = this;
}

void FightScreenToSceneObjectLinker::OnRemove() {
  Instance* const current = SingletonIfAny<Instance>();
  // Clears the slot only if it still points here, so a late removal of an older registry leaves
  // its successor in place.
  if (current && current->get() == this) *current = nullptr;
}

}  // namespace fk
