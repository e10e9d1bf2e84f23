#pragma once

#include "engine/component.h"

namespace fk {

// Shows how many of an item a slot holds, as up to three marks.
class QuantityFrameController : public Component {
 public:
  Ref<SceneObject> quantity1;
  Ref<SceneObject> quantity2;
  Ref<SceneObject> quantity3;

  // The marks that are shown.
  int quantity() const;
  void SetQuantity(int quantity);
};

}  // namespace fk
