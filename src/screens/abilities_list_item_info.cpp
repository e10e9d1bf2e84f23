/*
 * Fills one row of the ability list and fits its height to the text. The height update does most
 * of the work: it sets the description and cooldowns, measures them, resizes the background and
 * touch areas, and then shows whether the ability is in use, locked or available. The content
 * update adds the heading, the input events and the entrance. Both look the ability up by the
 * row's index in the screen's list, and the row must stand under that screen.
 */
#include "screens/abilities_list_item_info.h"

#include "engine/render/sprite_renderer.h"
#include "records/ability.h"
#include "screens/manage_abilities_info_box_controller.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "screens/row_input.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

// Row 3 thus starts 0.1 seconds after row 0.
constexpr float kEntrancesPerSecond = 30;
// The caption and the margins.
constexpr float kHeightWithoutText = 0.96f;
// The two cooldowns share a line if they need to shrink no further than this.
constexpr float kOneLineScale = 0.9f;

// Puts the collider's top edge at depthBelowTop in its object's own space, which is the row's top
// for an object standing that far below it. With height 1.85 and depth 0.92 the centre is at
// -0.005.
void CoverRow(BoxCollider& collider, float rowHeight, float depthBelowTop) {
  collider.size.y = rowHeight;
  collider.center.y = depthBelowTop - rowHeight / 2;
}

}  // namespace

ManageMonsterAbilitiesScreenActions& AbilitiesListItemInfo::screen() const {
  return *object().GetInParents<ManageMonsterAbilitiesScreenActions>();
}

void AbilitiesListItemInfo::InitializeItem() {
  if (auto* entrance = object().Get<UIAppearTweener>()) {
    entrance->initialDelay = static_cast<float>(idInList) / kEntrancesPerSecond;
  }
}

void AbilitiesListItemInfo::UpdateItemContent() {
  ability = screen().abilityTypeList().at(idInList);
  ShowAbilityHeading(*iconImage, *captionText, ability.get());
  AssignInputEvents(object(), changeAbilityButton->object());
  AssignInputEvents(object(), addAbilityButton->object());
  if (auto* entrance = object().Get<UIAppearTweener>()) {
    entrance->onlyStartTweenIfTime = screen().screenEnterTime;
    entrance->EnableTweens();
  }
}

void AbilitiesListItemInfo::UpdateItemHeight() {
  ability = screen().abilityTypeList().at(idInList);
  descriptionText->SetText(ability->description());
  // Must come before Resize, which measures the cooldown label and so needs its final line count.
  ShowCooldowns();
  Resize(descriptionText->MeasureStringHeight(descriptionText->frame().width));
  ShowState();
}

void AbilitiesListItemInfo::ShowCooldowns() {
  Text2D& label = *cooldownText;
  label.SetText(CooldownText(*ability, "  "));
  // The measured width is at the label's internal scale, so it is brought back to the unshrunk
  // one: 4 measured at 0.8 with a scale factor of 1 gives 5. A frame of 4.5 or less then takes two
  // lines.
  const float fullWidth = label.MeasureStringWidth() * label.scaleFactor() / label.internalScaleFactor();
  if (fullWidth * kOneLineScale >= label.frame().width) label.SetText(CooldownText(*ability, "\n"));
}

void AbilitiesListItemInfo::Resize(float descriptionHeight) {
  const float wanted = descriptionHeight + cooldownText->MeasureStringHeight() + kHeightWithoutText;
  // The minimum is applied last and wins if the two limits conflict.
  itemHeight_ = std::max(std::min(wanted, _maximumItemHeight), _minimumItemHeight);
  cooldownText->object().SetLocalY(descriptionText->object().localPosition().y - descriptionHeight);

  // The bottom edge keeps its height and only the body is cut. A row of 2.46 leaves a body of
  // about 1.94, a fullness of about 0.54, with the bottom edge placed at -1.94.
  const float bodyHeight = itemHeight_ - kBottomHeight;
  background->object().Get<SpriteCut>()->SetFullnessVert(bodyHeight / kBodyHeight);
  background_bottom->object().SetLocalY(-bodyHeight);
  CoverRow(*background->object().Get<BoxCollider>(), itemHeight_, 0);
  CoverRow(*changeAbilityButton->collider(), itemHeight_, kButtonsDepth);
  CoverRow(*addAbilityButton->collider(), itemHeight_, kButtonsDepth);
}

void AbilitiesListItemInfo::ShowState() {
  const ManageMonsterAbilitiesScreenActions& owner = screen();
  const bool isInUse = owner.IsAbilityAlreadyInUse(*ability);
  // Being in use takes precedence over being locked, so exactly one of the three states holds.
  const bool isLocked = !isInUse && owner.IsAbilityLocked(*ability);
  const bool isAvailable = !isInUse && !isLocked;
  const bool slotIsEmpty = owner.currentSelectedAbilityId < 1;
  alreadyUsed->SetActive(isInUse);
  locked->SetActive(isLocked);
  changeAbilityButton->object().SetActive(isAvailable && !slotIsEmpty);
  addAbilityButton->object().SetActive(isAvailable && slotIsEmpty);
  ToggleItemVisuals(!isAvailable);
  if (!isLocked) return;

  const int level = owner.UnlockLevelOf(*ability);
  const bool isOutOfReach = level > Monster::MAX_AVAILABLE_LEVEL;
  // Either the two parts or the centred text is filled. The others are set to empty so that
  // nothing stays from an earlier ability.
  lockedTextFirstPart->SetText(isOutOfReach ? "" : Translate("ABILITY_MANAGE_LOCKED_UPPER"));
  lockedTextSecondPart->SetText(isOutOfReach ? "" : Translate("ABILITY_MANAGE_LOCKED_BOT", level));
  lockedTextCentered->SetText(isOutOfReach ? Translate("ABILITY_MANAGE_UNAVAILABLE") : "");
}

// ShowState also passes true for an ability in use, so the locked tints stand for anything that
// can't be chosen.
void AbilitiesListItemInfo::ToggleItemVisuals(bool isLocked) {
  const Tints& tints = isLocked ? lockedTints : defaultTints;
  background->color = background_bottom->color = tints.sprite;
  iconImage->color = tints.icon;
  captionText->SetColor(tints.caption);
  descriptionText->SetColor(tints.text);
  cooldownText->SetColor(tints.text2);
}

}  // namespace fk
