#pragma once

#include <string_view>

#include "core/parameters.h"
#include "engine/component.h"

namespace fk {

// A panel inside a dialog frame, on the root of its own template; by itself, the empty one. Its origin is its top left
// corner. The frame calls the three operations once each, in this order, and measuring may move things.
class DialogContentActionsBase : public Component {
 public:
  virtual void SetContentParams(const Parameters& /*contentParameters*/) {}
  // The least that it needs.
  virtual float GetContentWidth() { return 0; }
  // When laid out at the width that it gets.
  virtual float GetContentHeight(float /*maxContentWidth*/) { return 0; }

  template <class T>
  static T GetParameter(const Parameters& parameters, std::string_view propertyName) {
    return qrvPlugin::Helpers::GetParameter<T>(parameters, propertyName);
  }

 protected:
  // Moves the panel right by half of the width that it does not need.
  void CenterIn(float maxContentWidth);
};

}  // namespace fk
