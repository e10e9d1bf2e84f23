// What a player can see and touch at this moment. Rectangles are pixels from the bottom left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/driver/command_line.h"
#include "engine/math.h"
#include "engine/random.h"

namespace fk {

struct Sighting {
  // The object's path.
  std::string name;
  // On one line, without markup.
  std::string text;
  Rect rect;
  bool touchable = false;
  // Where a touch reaches it, or the button that it is on. None when it is covered, or takes no touch.
  std::optional<Vec2> touchPoint;
};

// Texts and touchables. While a sheet of the phone is open, only what is on that.
std::vector<Sighting> SurveyScreen();

// Where to touch one of the things that can be touched now, chosen at random, or none. Far cheaper than a survey.
std::optional<Vec2> RandomTouchPoint(RandomGenerator& chance);

// A bare word is an object's name, or the end of its path. A quoted one is a whole text or, failing that, whole words
// within one. Of several, one that can be touched is preferred.
std::optional<Sighting> FindTarget(const Word& target);

// The name of the screen state, and of the open dialogs from the lowest up.
std::string CurrentScreenName();
std::vector<std::string> OpenDialogNames();

}  // namespace fk
