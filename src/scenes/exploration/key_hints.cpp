/*
 * Draws a keyboard key as a paper-coloured panel with its name on one line, no wider than the cap.
 */
#include "scenes/exploration/key_hints.h"

#include "scenes/builders.h"

namespace fk {

void BuildKeyCap(SceneObject& parent, const std::string& key, Vec2 position, float width) {
  const Widget cap = Panel(parent, "Key" + key, {width, 0.56f}, theme::kRounded).Tint(theme::kPaperColor).At(position);
  Label(cap, "Legend", theme::kStrong.Sized(0.3f), {width, 0.5f}).Text(key).OneLine();
}

}  // namespace fk
