#pragma once

#include <optional>
#include <string>

#include "engine/delegate.h"
#include "engine/math.h"

namespace fk {

class SceneObject;

// Where the pointer and the text lie, seen from the target.
enum class PointerAxis { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

// What one step of the tutorial says, and when. Offsets are interface units from the middle of the target.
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
