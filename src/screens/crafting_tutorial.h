// The part of the tutorial's crafting chapter that plays on the crafting screen: the tabs, one card, and its button.
#pragma once

#include "engine/math.h"

namespace fk {

class CraftingSlotItem;
class TabManager;

namespace CraftingTutorial {

// Where the hint expects the tabs, in the world. They reach from the back button to the screen's title, so that a
// long name of a tab keeps its size.
inline constexpr Vec2 kTabsCenter{-1.83f, 2.28f};
inline constexpr Vec2 kTabsSize{8.34f, 0.825f};

bool IsDue();
// Each card offers itself when it is filled. The first with a cookie that is no heal, and has room, is the one shown.
void OfferCard(CraftingSlotItem& card);
// Once the tab has come in.
void Begin(const TabManager& tabs, int cookiesTab);

}  // namespace CraftingTutorial
}  // namespace fk
