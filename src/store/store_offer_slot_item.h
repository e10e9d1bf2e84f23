// The rows of the store, and the two offers in each.
#pragma once

#include <memory>
#include <vector>

#include "engine/template.h"
#include "ui/list_controller.h"

namespace fk {

class Sprite;
class SpriteRenderer;
class StoreOffer;

class StoreOfferSlotItem : public Component {
 public:
  Ref<SpriteRenderer> iconFrameBackground;
  std::shared_ptr<Sprite> iconFrameBackgroundSpriteRed, iconFrameBackgroundSpriteGreen, iconFrameBackgroundSpritePink;
  Ref<SpriteRenderer> storeIcon;
  Ref<SpriteRenderer> storeIconRays;
  Ref<SpriteRenderer> cornerSticker, sticker;
  Ref<Text2D> cornerStickerText, stickerText;
  Ref<TouchableSceneObject> buyButton;
  Ref<Text2D> buyButtonText;
  Ref<Text2D> mainText;
  // Shown while the offer cannot be bought, which is looked at every second.
  Ref<SceneObject> notEnabledOverlay;
  // Shown instead, with the reason, while its goods would not fit. The buy button under it still says why when tapped.
  Ref<SceneObject> noRoomOverlay;
  Ref<Text2D> noRoomText;

  // The slot that the tutorial points at.
  static Ref<StoreOfferSlotItem>& tutorialInstance();
  // Whether the player is still to be given the second monster slot, and whether this offer is the one that does it.
  static bool IsSlotTutorialDue();
  bool IsTutorialOffer() const;

  const std::shared_ptr<StoreOffer>& storeOffer() const { return storeOffer_; }
  void UpdateItemContent(std::shared_ptr<StoreOffer> sOffer);
  void UpdateItemEnabledState();

  void OnFrame() override;

 private:
  std::shared_ptr<StoreOffer> storeOffer_;
  float nextEnabledCheck_ = 0;
};

class StoreListItemInfo : public ListItemInfo {
 public:
  static constexpr float kSlotHorizontalStep = 7;
  static constexpr int kHorizontalSlotCount = 2;

  Template slotTemplate;
  // Made when the row is first filled.
  std::vector<Ref<StoreOfferSlotItem>> slots;

  // Of the selected tab, and the number of rows that they take.
  static std::vector<std::shared_ptr<StoreOffer>> storeOffers();
  static int GetStoreOffersCount();

  void UpdateItemContent() override;

 private:
  void MakeSlots();
};

}  // namespace fk
