// The two views of a stack of cookies or drinks.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Item;
class Sprite;

// The badge with a mark for each item of a stack.
class QuantityFrameController : public Component {
 public:
  Ref<SceneObject> quantity1;
  Ref<SceneObject> quantity2;
  Ref<SceneObject> quantity3;

  int quantity() const;
  // Warns of a count that the three marks cannot show.
  void SetQuantity(int quantity);
};

// A slot of the inventory's grid or of the fight's cookie box. Its object carries a GUIButton2D_SecondLayer, whose
// second layer is the item's icon.
class InventoryItemController : public Component {
 public:
  static constexpr int kNoItem = -1;

  // Carries the QuantityFrameController.
  Ref<SceneObject> quantityFrame;
  // Hidden until the cookie box gives it a use.
  Ref<SceneObject> infoIcon;

  // In the world. Even slots form the row of the start and odd ones that of the end; `maxItemCount` is at least 4.
  static Vec3 ItemSlotPosition(int itemPositionNumber, const SceneObject& itemButtonStart,
                               const SceneObject& itemButtonEnd, float positionZ, int maxItemCount);

  int id() const { return id_; }
  int quantity() const;
  void SetQuantity(int quantity);
  // For null, and for an item that is not owned, the slot is empty: it neither sinks nor clicks.
  void InitializeItem(const Item* item);

 private:
  int id_ = kNoItem;
  // The button's own, held here while it is empty.
  std::string sound_;
  std::shared_ptr<Sprite> downSprite_;
};

}  // namespace fk
