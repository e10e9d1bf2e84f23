/*
 * Registers the inventory popup's builder under the name "InventoryPopup".
 */
#include "engine/resources.h"
#include "scenes/scenes.h"
#include "scenes/screens/item_slots.h"

namespace fk {

void RegisterScreenTemplates() { Resources::RegisterTemplate("InventoryPopup", BuildInventoryPopup); }

}  // namespace fk
