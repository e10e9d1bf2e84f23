#pragma once

#include "engine/component.h"

namespace fk {

class GUIButton2D;
class NewDiscoveredItemAnimatorHandler;

// The row of buttons to the challenges, the encyclopaedia, crafting and the inventory.
class TopRowActions : public Component {
 public:
  void ChallengesClick();
  void VadaruzuzivaClick();
  void CraftingClick();
  void InventoryClick();

  // The badges are set here alone: they do not follow changes while the row stays on screen.
  void OnShow() override;

  Ref<GUIButton2D> challengesButton;
  Ref<GUIButton2D> vadaruzuzivaButton;
  Ref<GUIButton2D> craftingButton;
  Ref<GUIButton2D> inventoryButton;
  Ref<NewDiscoveredItemAnimatorHandler> challengesAttn;
  Ref<NewDiscoveredItemAnimatorHandler> vadaruzuzivaAttn;
  Ref<NewDiscoveredItemAnimatorHandler> craftingAttn;
};

}  // namespace fk
