/*
 * Keeps one shared reference to the linker, set in OnCreate and emptied in OnRemove, so instance()
 * can return null.
 */
#include "core/menu_screen_to_scene_object_linker.h"

#include "engine/log.h"
#include "engine/singleton.h"

namespace fk {
namespace {

Ref<MenuScreenToSceneObjectLinker>& Current() { return Singleton<Ref<MenuScreenToSceneObjectLinker>>(); }

}  // namespace

Ref<MenuScreenToSceneObjectLinker> MenuScreenToSceneObjectLinker::instance() { return Current(); }

void MenuScreenToSceneObjectLinker::OnCreate() {
  if (Current()) LogWarning("MenuScreenToSceneObjectLinker instance already exists");
  // After the warning the newer linker still takes the place.
  Current() = this;
}

void MenuScreenToSceneObjectLinker::OnRemove() { Current() = nullptr; }

}  // namespace fk
