/*
 * Switches the menu parts that several screens share together with a screen's own, looking each up
 * in the linker through a member pointer.
 */
#include "screens/screen_parts.h"

#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "ui/gui_button_2d.h"

namespace fk {

void SetScreenPartsActive(std::initializer_list<MenuPart> ownParts, bool active, TopRowButton topRowButton) {
  const MenuScreenToSceneObjectLinker& menu = *MenuScreenToSceneObjectLinker::instance();
  for (const MenuPart part :
       {&MenuScreenToSceneObjectLinker::screenBackground, &MenuScreenToSceneObjectLinker::screenTopRow,
        &MenuScreenToSceneObjectLinker::screenTopCurrency}) {
    (menu.*part)->SetActive(active);
  }
  for (const MenuPart part : ownParts) (menu.*part)->SetActive(active);
  // Without a named button the top row keeps its selection as it is.
  if (topRowButton) (Ref(menu.screenTopRow->Get<TopRowActions>())->*topRowButton)->SetSelected(active);
}

}  // namespace fk
