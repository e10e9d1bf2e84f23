// A sound plays only if the loaded scene's one AudioPlayer holds its name. These put that player on the object.
#pragma once

namespace fk {

class SceneObject;

void AddMenuSounds(SceneObject& object);
void AddFightSounds(SceneObject& object);

}  // namespace fk
