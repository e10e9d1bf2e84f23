#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "ui/fwd.h"

namespace fk {

class Ability;
class OwnedMonster;
class SpriteRenderer;

// Tells what one ability does: on the ability screen, and in the dialog that swaps two.
class ManageAbilitiesInfoBoxController : public Component {
 public:
  Ref<Text2D> abilityName;
  Ref<SpriteRenderer> abilityIcon;
  // It wraps, and the box shrinks it in steps until it fits its frame.
  Ref<Text2D> abilityDescription;
  Ref<Text2D> abilityCooldowns;
  float startDescriptionScaleFactor = 0.95f;

  // Null for an empty slot.
  void ShowAbilityInfo(const std::shared_ptr<Ability>& ability);
  // Also has the ability screen forget which ability is in its slot.
  void ClearInfo();
};

// By slot. Below 1 is an empty slot.
std::array<int, 3> AbilityIdsOf(const OwnedMonster& monster);
// Null for an empty slot.
std::shared_ptr<Ability> FindAbility(int id);
// The icon and the name of the ability, or of an empty slot.
void ShowAbilityHeading(SpriteRenderer& icon, Text2D& name, const Ability* ability);
// Those of its two cooldowns that it has.
std::string CooldownText(const Ability& ability, std::string_view separator);

}  // namespace fk
