/*
 * Declares the builder that fills an object with the busy note.
 */
#pragma once

namespace fk {

class SceneObject;

void BuildServerBusyNote(SceneObject& note);

}  // namespace fk
