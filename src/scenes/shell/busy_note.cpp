#include "scenes/shell/busy_note.h"

#include "backend/server_busy_note.h"
#include "scenes/builders.h"

namespace fk {
namespace {

// In front of the loading overlay, which the wait may have raised.
constexpr float kNoteZ = theme::kOverlayZ - 1;
// Just under the bars, which keep to the top edge as it does: over the sky of the main screen, clear of its buttons.
constexpr float kNoteY = 2.68f;

}  // namespace

// A dark pill, as the game's other notices over scenery are.
void BuildServerBusyNote(SceneObject& note) {
  Widget(note).Z(kNoteZ).SortingLayer(theme::kOverlaySorting).Hidden();
  const Widget pill = Panel(note, "Pill", {7.4f, 0.78f}, theme::kPill).At(0, kNoteY);
  Label(pill, "Text", theme::kValue, {7, 0.6f}).OneLine().Caption("SERVER_BUSY_NOTE");
}

}  // namespace fk
