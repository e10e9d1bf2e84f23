#include "backend/server_busy_note.h"

#include "scenes/bobbing.h"
#include "scenes/builders.h"
#include "scenes/shell/busy_note.h"

namespace fk {
namespace {

// In front of the loading overlay, which the wait may have raised.
constexpr float kNoteZ = theme::kOverlayZ - 1;

}  // namespace

// A dark pill low in the middle, as the counters over scenery are, with a hopper that keeps bobbing while it waits.
void BuildServerBusyNote(SceneObject& note) {
  Widget(note).Z(kNoteZ).SortingLayer(theme::kOverlaySorting).Hidden();
  const Widget foot = Group(note, "Foot").Anchor(Edge::Bottom);
  const Widget pill = Panel(foot, "Pill", {8.4f, 0.86f}, theme::kPill).At(0, 0.62f);
  Picture(pill, "Hopper", "Monsters/001/icon", 0.62f).At(-3.75f, 0.04f)->Add<Bobbing>(0.06f, 4.0f, 0.9f);
  Label(pill, "Text", theme::kLightBody.Sized(0.32f), {7.1f, 0.7f}).At(0.35f, 0).OneLine().Caption("SERVER_BUSY_NOTE");
}

}  // namespace fk
