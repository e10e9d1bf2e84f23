// The part of the tutorial's crafting chapter that plays on the crafting screen: the tabs, one card, and its button.
#pragma once

#include "engine/math.h"

namespace fk {

class CraftingSlotItem;

namespace CraftingTutorial {

// Where the hint expects the tabs, in the world.
inline constexpr Vec2 kTabsCenter{-0.98f, 2.28f};
inline constexpr Vec2 kTabsSize{6.642f, 0.825f};

bool IsDue();
// Each card offers itself when it is filled. The first with a cookie that is no heal, and has room, is the one shown.
void OfferCard(CraftingSlotItem& card);
void Begin(float tabEntranceSeconds);

}  // namespace CraftingTutorial
}  // namespace fk
