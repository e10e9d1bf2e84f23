#pragma once

#include <initializer_list>

#include "engine/object.h"

namespace fk {

class GUIButton2D;
class MenuScreenToSceneObjectLinker;
class SceneObject;
class TopRowActions;

// The monster and item screens stand on the menu's background, its top row and the currencies. This shows or hides
// them together with a screen's own parts, in that order. A screen that has a button in the top row names it, and the
// button is lit while the screen is up.
using MenuPart = Ref<SceneObject> MenuScreenToSceneObjectLinker::*;
using TopRowButton = Ref<GUIButton2D> TopRowActions::*;
void SetScreenPartsActive(std::initializer_list<MenuPart> ownParts, bool active, TopRowButton topRowButton = nullptr);

}  // namespace fk
