/*
 * Shows a number by switching marks on in turn, and reads it back by counting the marks that are
 * on, so no separate count is kept.
 */
#include "screens/inventory/quantity_frame_controller.h"

#include "engine/log.h"
#include "engine/scene_object.h"

namespace fk {

int QuantityFrameController::quantity() const {
  return quantity1->activeSelf() + quantity2->activeSelf() + quantity3->activeSelf();
}

void QuantityFrameController::SetQuantity(int quantity) {
  quantity1->SetActive(quantity > 0);
  quantity2->SetActive(quantity > 1);
  quantity3->SetActive(quantity > 2);
  // Below 0 or above 3 the marks cannot match: 5 shows three, reads back as 3 and is logged.
  if (quantity != this->quantity()) {
    LogWarning("{} (QuantityFrameController): quantity was tried to set to undefined value: {}", object().name,
               quantity);
  }
}

}  // namespace fk
