#pragma once

#include <memory>
#include <vector>

namespace fk {

class Sprite;

enum class DroppedItemType {
  Generic,  // Its own icon and an amount.
  Framed,   // A monster's portrait in a frame, with no amount.
  Coins,    // The coin picture and an amount.
};

// One reward, as the fight and chest dialogs show it.
struct DroppedItem {
  DroppedItemType type = DroppedItemType::Generic;
  std::shared_ptr<Sprite> icon;
  int amount = 0;
};

using DroppedItems = std::vector<DroppedItem>;

}  // namespace fk
