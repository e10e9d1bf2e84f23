/*
 * Registers the shell's templates. The overlay and the note use paths defined by their own
 * classes, so that registration and loading cannot drift apart; holidays register theirs
 * separately.
 */
#include "backend/server_busy_note.h"
#include "core/loading_screen_manager.h"
#include "engine/resources.h"
#include "scenes/scenes.h"
#include "scenes/shell/busy_note.h"
#include "scenes/shell/holidays.h"
#include "scenes/shell/loading_overlay.h"

namespace fk {

void RegisterShellTemplates() {
  Resources::RegisterTemplate(LoadingScreenManager::kTemplatePath, BuildLoadingOverlay);
  Resources::RegisterTemplate(ServerBusyNote::kTemplatePath, BuildServerBusyNote);
  RegisterHolidayTemplates();
}

}  // namespace fk
