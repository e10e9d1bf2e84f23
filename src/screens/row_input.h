#pragma once

#include "engine/scene_object.h"
#include "ui/touchable_scene_object.h"

namespace fk {

// Has a part of a list's row report taps and drags as the row does, so that the list scrolls wherever it is taken.
// Both objects carry a touchable.
inline void AssignInputEvents(const SceneObject& fromObject, const SceneObject& toObject) {
  const TouchableSceneObject& from = *Ref(fromObject.Get<TouchableSceneObject>());
  TouchableSceneObject& to = *Ref(toObject.Get<TouchableSceneObject>());
  to.onClick = from.onClick;
  to.sendDragEvents = from.sendDragEvents;
  to.onDragStart = from.onDragStart;
  to.onDragMove = from.onDragMove;
  to.onDragEnd = from.onDragEnd;
}

}  // namespace fk
