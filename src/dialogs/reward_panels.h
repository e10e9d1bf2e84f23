// What a fight or a chest gave.
#pragma once

#include "dialogs/dialog_content_actions_base.h"
#include "dialogs/dropped_item.h"
#include "ui/fwd.h"

namespace fk {

class SpriteRenderer;

// The tile of one reward.
class DroppedItemInDialogs : public Component {
 public:
  using DroppedItemType = fk::DroppedItemType;

  static constexpr float _height = 1.45f;

  struct {
    Ref<SceneObject> allVisuals;
    Ref<SceneObject> monsterFrame;
    Ref<SpriteRenderer> monsterIcon;
    Ref<SceneObject> genericItem;
    Ref<SpriteRenderer> genericIcon;
    Ref<SceneObject> coin;
    Ref<Text2D> itemText2D;
  } droppedItemVisuals;

  void SetDroppedItemVisualValues(const DroppedItem& droppedItem);
};

// A panel with a centred row of the first few "droppedItems".
class DialogContentDroppedItemsActions : public DialogContentActionsBase {
 public:
  int maxDroppedItemCount = 3;
  float distanceBetweenDroppedItemVisuals = 3;
  Ref<SceneObject> droppedItemsTopCenteredHolder;

  float GetContentWidth() override { return 7; }

 protected:
  // Gives the row's height, in the holder's units: 0 when there is nothing.
  float BuildRow(const Parameters& contentParameters);

  float additionalHeightForDroppedItems_ = 0;
};

class DialogContentChestRewardsActions : public DialogContentDroppedItemsActions {
 public:
  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentHeight(float) override { return additionalHeightForDroppedItems_ + 0.35f; }
};

// Also "xp" with its "xpBoost", and "coinsCollected" and "coinsBonus" with their "coinsBoost".
class DialogContentFightRewardsActions : public DialogContentDroppedItemsActions {
 public:
  Ref<Text2D> contentXpText2D;
  Ref<Text2D> contentXpInfoText2D;
  Ref<Text2D> contentCoinsText2D;
  Ref<Text2D> contentCoinsInfoText2D;
  Ref<SceneObject> droppedItemsHolder;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentHeight(float) override { return additionalHeightForDroppedItems_ + 1.3f; }
};

}  // namespace fk
