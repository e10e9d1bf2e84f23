#pragma once

#include <memory>

#include "engine/math.h"
#include "ui/list_controller.h"

namespace fk {

class Ability;
class ManageMonsterAbilitiesScreenActions;
class SpriteRenderer;

// A row of the ability screen. It is as high as its description needs, and says whether the ability is in use, locked
// or to be had.
class AbilitiesListItemInfo : public ListItemInfo {
 public:
  // The body is a picture of the first height, cut off where the bottom edge begins. That includes the gap below.
  static constexpr float kBodyHeight = 3.617188f;
  static constexpr float kBottomHeight = 0.515625f;
  // How far below the top edge the buttons stand.
  static constexpr float kButtonsDepth = 0.92f;

  struct Tints {
    Color sprite, caption, icon, text, text2;
  };

  float _maximumItemHeight = 1;
  // Children of the row: the first for a slot that holds an ability, the second for an empty one.
  Ref<GUIButton2D> changeAbilityButton;
  Ref<GUIButton2D> addAbilityButton;
  Ref<SceneObject> alreadyUsed;
  Ref<SceneObject> locked;
  Ref<Text2D> captionText;
  // Both hang from their position.
  Ref<Text2D> descriptionText;
  Ref<Text2D> cooldownText;
  Ref<SpriteRenderer> iconImage;
  // With a SpriteCut and the row's collider.
  Ref<SpriteRenderer> background;
  Ref<SpriteRenderer> background_bottom;
  Ref<Text2D> lockedTextFirstPart;
  Ref<Text2D> lockedTextSecondPart;
  Ref<Text2D> lockedTextCentered;
  Tints defaultTints;
  Tints lockedTints;

  std::shared_ptr<Ability> ability;

  float ItemHeight() override { return itemHeight_; }
  void InitializeItem() override;
  void UpdateItemContent() override;
  void UpdateItemHeight() override;
  void ToggleItemVisuals(bool isLocked);

 private:
  ManageMonsterAbilitiesScreenActions& screen() const;
  void ShowCooldowns();
  void Resize(float descriptionHeight);
  void ShowState();

  float itemHeight_ = 1.85f;
};

}  // namespace fk
