/*
 * Builds the row of four buttons at the top left, three of them with a badge for news, and gives
 * buttons and badges to TopRowActions, which also takes the clicks.
 */
#include "core/top_row_actions.h"
#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "ui/new_discovered_item_animator_handler.h"

namespace fk {

void BuildTopRow(SceneObject& root) {
  auto& actions = root.Add<TopRowActions>();
  const Widget corner = Group(root, "Corner").At(-7.15f, 3.7f).Anchor(Edge::Left);
  // The tutorial times its hint by this entrance.
  const Widget row = Group(corner, "Buttons").SlideIn({0, 1.6f});

  constexpr float kStep = 1.4f;
  // Places count from the left, so 0 is at the corner and 3 at 4.2.
  const auto add = [&](int place, const char* name, const char* icon, void (TopRowActions::*click)()) {
    return IconButton(row, name, icon).At(place * kStep, 0).OnClick(actions, click);
  };
  // From right to left, so that each badge lies over the next button.
  actions.inventoryButton = add(3, "Inventory", "UI/TopRow/inventory", &TopRowActions::InventoryClick);
  // Into stores the button and passes it on, so the badge is built on the button while each gets a
  // field of its own.
  actions.craftingAttn =
      NewBadge(add(2, "Crafting", "UI/TopRow/crafting", &TopRowActions::CraftingClick).Into(actions.craftingButton));
  actions.vadaruzuzivaAttn =
      NewBadge(add(1, "Encyclopaedia", "UI/TopRow/encyclopaedia", &TopRowActions::VadaruzuzivaClick)
                   .Into(actions.vadaruzuzivaButton));
  actions.challengesAttn =
      NewBadge(add(0, "Challenges", "Icons/star", &TopRowActions::ChallengesClick).Into(actions.challengesButton));
}

}  // namespace fk
