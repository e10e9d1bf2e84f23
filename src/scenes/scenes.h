#pragma once

namespace fk {

// Makes the two scenes and every template known to the engine. Call it once, before loading "MenuScene".
void RegisterScenes();

// Each area registers its own templates, in scenes/<area>/templates.cpp.
void RegisterShellTemplates();
void RegisterDialogTemplates();
void RegisterTutorialTemplates();
void RegisterExplorationTemplates();
void RegisterFightTemplates();
void RegisterScreenTemplates();
void RegisterStoreTemplates();
void RegisterSocialTemplates();

}  // namespace fk
