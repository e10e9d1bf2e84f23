/*
 * Describes one ability in the info box, and provides the helpers for a monster's slots, the
 * lookup by id, the heading and the cooldown text. A null ability means an empty slot all the way
 * through: the lookup returns it, and the heading and the box answer it with placeholder texts.
 */
#include "screens/manage_abilities_info_box_controller.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kShrinkStep = 0.05f;
constexpr float kSmallestScale = 0.1f;

}  // namespace

void ManageAbilitiesInfoBoxController::ShowAbilityInfo(const std::shared_ptr<Ability>& ability) {
  ShowAbilityHeading(*abilityIcon, *abilityName, ability.get());
  abilityCooldowns->SetText(ability ? CooldownText(*ability, "\n") : Translate("ABILITY_MANAGE_INFOBOX_DESCRIPTION"));

  Text2D& label = *abilityDescription;
  label.SetText(ability ? ability->description() : Translate("ABILITY_MANAGE_INFOBOX_CAPTION"));
  // Starts again from the full scale, since the text shown before may have shrunk the label.
  label.SetScaleFactor(startDescriptionScaleFactor);
  // Each turn takes off one step, 0.95 to 0.90 and so on, and measures again, because a smaller
  // scale also wraps differently. The second condition ends the loop for a text that fits at no
  // permitted scale.
  while (label.MeasureStringHeight(label.frame().width) > label.frame().height &&
         label.scaleFactor() - kShrinkStep >= kSmallestScale) {
    label.SetScaleFactor(label.scaleFactor() - kShrinkStep);
  }
}

void ManageAbilitiesInfoBoxController::ClearInfo() {
  // Elsewhere than on the ability screen the lookup gives null, and only the box is cleared.
  if (auto* screen = object().GetInParents<ManageMonsterAbilitiesScreenActions>()) screen->currentSelectedAbilityId = 0;
  ShowAbilityInfo(nullptr);
}

std::array<int, 3> AbilityIdsOf(const OwnedMonster& monster) {
  return {monster.ability1FinalId(), monster.ability2FinalId(), monster.ability3FinalId()};
}

std::shared_ptr<Ability> FindAbility(int id) {
  return id >= 1 ? AllPersistentInfo::instance().allAbilities.Find(id) : nullptr;
}

void ShowAbilityHeading(SpriteRenderer& icon, Text2D& name, const Ability* ability) {
  icon.sprite = VisualItemsLoader::LoadAbilityIcon(ability ? ability->icon : "none");
  name.SetText(ability ? ability->name() : Translate("ABILITY_NOTSELECTED_NAME"));
}

std::string CooldownText(const Ability& ability, std::string_view separator) {
  std::string text = ability.CD >= 1 ? Translate("DIALOG_ABILITY_COOLDOWN", ability.CD) : "";
  if (ability.initCD < 1) return text;
  // The separator goes in only between two parts: without a regular cooldown, the initial one
  // stands alone.
  if (!text.empty()) text += separator;
  return text + Translate("DIALOG_ABILITY_INITCOOLDOWN", ability.initCD);
}

}  // namespace fk
