#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Item;
class Sprite;

// Shows an owned cookie or drink on the GUIButton2D_SecondLayer beside it. An empty button stays flat and silent.
class InventoryItemController : public Component {
 public:
  // Has a QuantityFrameController.
  Ref<SceneObject> quantityFrame;
  Ref<SceneObject> infoIcon;

  // -1 while it is empty.
  int id() const { return id_; }
  int quantity() const;
  void SetQuantity(int quantity);

  // Null, or an item that the player does not own, empties the button.
  void InitializeItem(const Item* item);

  // In the world, in a strip of two rows: even slots lie in the row of the start, odd ones in that of the end.
  static Vec3 ItemSlotPosition(int itemPositionNumber, const SceneObject& itemButtonStart,
                               const SceneObject& itemButtonEnd, float positionZ, int maxItemCount);

 private:
  int id_ = -1;
  // The button's own, kept here while it is empty.
  std::string sound_;
  std::shared_ptr<Sprite> downSprite_;
};

}  // namespace fk
