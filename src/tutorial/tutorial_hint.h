#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/object.h"

namespace fk {

class SceneObject;

// Where the pointer and the text lie, seen from the target.
enum class PointerAxis { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

// What one step of the tutorial says, and when. Offsets are interface units from the middle of the target: where the
// step would have its pointer and card. `HintPlacement` moves them from there as far as they need to cover nothing.
struct TutorialHint {
  // For buttons: how much larger than they are the undimmed window is.
  Vec3 windowBoundScale{1, 1, 1};
  PointerAxis pointerAxis = PointerAxis::Up;
  float pointerOffset = 0;
  // Translated already.
  std::string infoText{};
  float textOffset = 0;
  // Where the text lies, seen from the target, when that is not where the pointer is: so that the pointer can come
  // from where it covers nothing, while the text goes where there is room for it.
  std::optional<PointerAxis> textAxis{};
  // A card of another shape than the usual one, in units, where that one would cover what the hint explains. The
  // text keeps the same margins inside it.
  std::optional<Vec2> cardSize{};
  // What else the step leaves in play, by name (an object's, or the end of its path, "Card2/Buy"; a "*" stands for any
  // letters; each shown one counts, but the targets and what lies in them): the card and the pointer cover none of it,
  // and the window shows all or nothing of each.
  std::vector<std::string> neighbours{};
  // The same for objects that the step knows, such as a fighter on the stage.
  std::vector<Ref<SceneObject>> neighbourObjects{};
  // The panel that holds the target: the window keeps within what it draws.
  Ref<SceneObject> panel{};
  // What the window shows whole: the target's own arrows, badges and texts.
  std::vector<Ref<SceneObject>> ownParts{};
  // Stops game time from the request until the tap.
  bool pause = false;
  // Gets the tapped object, before a button does its own work.
  Delegate<void(SceneObject*)> callbackAfterClick{};
  // A lone store or greeting card does not count as a dialog.
  bool waitForNoDialogs = false;
  // In game time. Every touch is blocked meanwhile.
  float popupAppearDelay = 0;
};

}  // namespace fk
