#pragma once

#include "core/screen_actions_base.h"
#include "engine/singleton.h"
#include "exploration/place.h"
#include "records/record_map.h"

namespace fk {

// The controller of the map.
// TODO: the screen.
class ScannerScreenActions : public ScreenActionsBase {
 public:
  // Of the place that the next fight is at; -1 for none.
  static int& chosenIndexInAllVisiblePlacesList() { return Singleton<Choice>().index; }
  static RecordList<Place>& allVisiblePlaces() { return Singleton<Choice>().places; }
  // TODO: mark the place as defeated, and take it off the map.
  static void RemovePlaceFromVisibleLists(int /*index*/) {}

 private:
  struct Choice {
    int index = -1;
    RecordList<Place> places;
  };
};

}  // namespace fk
