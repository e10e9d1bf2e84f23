#pragma once

#include "core/screen_actions_base.h"
#include "engine/singleton.h"

namespace fk {

// The controller of the map.
// TODO: the screen.
class ScannerScreenActions : public ScreenActionsBase {
 public:
  // Of the place that the next fight is at; -1 for none.
  static int& chosenIndexInAllVisiblePlacesList() { return Singleton<Choice>().index; }

 private:
  struct Choice {
    int index = -1;
  };
};

}  // namespace fk
