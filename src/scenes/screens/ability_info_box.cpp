/*
 * Builds a card with an icon and a name on top, a description in the middle and cooldowns at the
 * bottom, and wires these parts into the controller that it adds to the card.
 */
#include "scenes/screens/ability_info_box.h"

#include "scenes/builders.h"
#include "screens/manage_abilities_info_box_controller.h"

namespace fk {

Widget AbilityInfoBox(SceneObject& parent, std::string name, Vec2 size) {
  constexpr float kMargin = 0.22f;
  constexpr float kIcon = 1.15f;
  constexpr float kCooldownsHeight = 0.7f;
  const Vec2 inner = size - 2 * kMargin;
  const float headingY = (inner.y - kIcon) / 2;

  const Widget card = Panel(parent, std::move(name), size, theme::kCard);
  auto& box = card->Add<ManageAbilitiesInfoBoxController>();
  box.abilityIcon = Picture(card, "AbilityIcon", "", kIcon).At((kIcon - inner.x) / 2, headingY);
  box.abilityName = Label(card, "AbilityName", theme::kStrong, {inner.x - kIcon - 0.15f, kIcon})
                        .AlignLeft()
                        .At(kIcon + 0.15f - inner.x / 2, headingY);
  // The description gets what the heading and the cooldowns leave, less 0.2. In a card of 4 by 4.3
  // the inner height is 3.86, so it is 1.81 high with its centre at -0.225.
  box.abilityDescription =
      Label(card, "Description", theme::kBody, {inner.x, inner.y - kIcon - kCooldownsHeight - 0.2f})
          .NoShrink()
          .At(0, (kCooldownsHeight - kIcon) / 2);
  box.startDescriptionScaleFactor = 0.34f;
  box.abilityCooldowns = Label(card, "Cooldowns", theme::kNote, {inner.x, kCooldownsHeight})
                             .At(0, (kCooldownsHeight - inner.y) / 2 + 0.08f);
  return card;
}

}  // namespace fk
