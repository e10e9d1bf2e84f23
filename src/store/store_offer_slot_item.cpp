/*
 * Fills the store's rows with the offers of the selected tab and keeps each offer's look in step
 * with what can be bought. A row takes its offers from DialogStoreActions::currentStoreOffers by
 * its index in the list, makes its slots at the first update and reuses them afterwards. Each slot
 * then shows its offer and checks about once a second whether it is enabled and its goods fit. One
 * slot at a time is held in tutorialInstance as the one that the buying tutorial points at.
 */
#include "store/store_offer_slot_item.h"

#include "backend/result_word.h"
#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "protocol/formulas.h"
#include "records/user_info.h"
#include "screens/row_input.h"
#include "state/all_persistent_info.h"
#include "store/dialog_store_actions.h"
#include "store/store_offer.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kEnabledCheckSeconds = 1;
// Staggers the entrance: row 3 starts 3 / 30 = 0.1 seconds after row 0.
constexpr float kRowsAppearingPerSecond = 30;

// A type of its own, so that the singleton is not shared with another use of the same Ref.
struct TutorialSlot {
  Ref<StoreOfferSlotItem> slot;
};

void ShowSticker(SpriteRenderer& sticker, Text2D& label, const std::string& text) {
  sticker.object().SetActive(!text.empty());
  label.SetText(text);
}

}  // namespace

Ref<StoreOfferSlotItem>& StoreOfferSlotItem::tutorialInstance() { return Singleton<TutorialSlot>().slot; }

bool StoreOfferSlotItem::IsSlotTutorialDue() {
  const UserInfo& user = *AllPersistentInfo::instance().userInfo;
  // Both must hold: a player who already has a second slot is not taught, even with the tutorial
  // unfinished.
  return user.monsterSlots() <= 1 && !user.HasFinishedTutorial(TutorialStates::BuySlot);
}

bool StoreOfferSlotItem::IsTutorialOffer() const {
  const StoreGoodsBase& goods = *storeOffer_->getStoreGoods;
  // Slots inside a pack do not count, nor does an offer of several slots.
  return IsSlotTutorialDue() && goods.Is<StoreGoodsMonsterSlot>() && goods.amount() == 1;
}

void StoreOfferSlotItem::UpdateItemContent(std::shared_ptr<StoreOffer> sOffer) {
  storeOffer_ = std::move(sOffer);
  const StoreOffer& offer = *storeOffer_;
  Ref<StoreOfferSlotItem>& pointedAt = tutorialInstance();
  // Slots are reused, so this one may still be marked for its previous offer. The mark is dropped
  // first and set again only if the new offer qualifies.
  if (pointedAt == this) pointedAt = nullptr;
  // The first fitting slot takes the mark and later ones leave it alone. Before the player's data
  // is up to date, the slot count could still change, so no slot is marked.
  if (!pointedAt && IsTutorialOffer() &&
      AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate) {
    pointedAt = this;
  }

  switch (offer.backgroundColor) {
    case StoreOfferBackgroundColor::Green: iconFrameBackground->sprite = iconFrameBackgroundSpriteGreen; break;
    case StoreOfferBackgroundColor::Red: iconFrameBackground->sprite = iconFrameBackgroundSpriteRed; break;
    // Pink also serves any value outside the enum.
    default: iconFrameBackground->sprite = iconFrameBackgroundSpritePink;
  }
  storeIcon->sprite = VisualItemsLoader::LoadStoreIcon(offer.icon);
  ShowSticker(*cornerSticker, *cornerStickerText, offer.cornerText());
  ShowSticker(*sticker, *stickerText, offer.stickerText());
  mainText->SetText(offer.getStoreGoods->caption());
  buyButtonText->SetText(offer.forStoreGoods->caption());
  buyButton->collider()->SetEnabled(true);
  // Done at once, or a reused slot would show the previous offer's overlays until the next check
  // in OnFrame.
  UpdateItemEnabledState();
}

// Lack of room goes before not being ready: if a video is not loaded and the stack is full too,
// only the overlay with the reason shows. The rays appear only when nothing stands in the way.
void StoreOfferSlotItem::UpdateItemEnabledState() {
  // OnFrame can get here before the slot has been given an offer.
  if (!storeOffer_ || !notEnabledOverlay) return;
  const std::string noRoom = storeOffer_->WhyGoodsDoNotFit();
  const bool enabled = storeOffer_->IsEnabled() && noRoom.empty();
  notEnabledOverlay->SetActive(!enabled && noRoom.empty());
  storeIconRays->object().SetActive(enabled);
  if (!noRoomOverlay) return;
  noRoomOverlay->SetActive(!noRoom.empty());
  if (noRoom.empty()) return;
  if (noRoom == ResultWord::kSlotsFull) {
    noRoomText->SetText(Translate("STORE_SLOTS_FULL", protocol::kMaxMonsterSlots));
  } else if (noRoom == ResultWord::kStackFull) {
    noRoomText->SetText(Translate("STORE_STACK_FULL", AllPersistentInfo::maxCookieDrinkSlotsCapacity));
  } else {
    noRoomText->SetText(Translate("STORE_ROOM_KEPT"));
  }
}

void StoreOfferSlotItem::OnFrame() {
  // Readiness of ads and free room can change while the store is open, so both are polled, but not
  // on every frame.
  if (Time::game() < nextEnabledCheck_) return;
  nextEnabledCheck_ = Time::game() + kEnabledCheckSeconds;
  UpdateItemEnabledState();
}

// Returns a copy of the list, which is empty while no tab has been made current.
std::vector<std::shared_ptr<StoreOffer>> StoreListItemInfo::storeOffers() {
  const std::shared_ptr<StoreOffersList>& list = DialogStoreActions::currentStoreOffers();
  return list ? list->items : RecordList<StoreOffer>();
}

int StoreListItemInfo::GetStoreOffersCount() {
  // Rounds up, so that a partly filled last row counts: with 2 slots to a row, 5 offers give (5 +
  // 1) / 2 = 3 rows.
  return (static_cast<int>(storeOffers().size()) + kHorizontalSlotCount - 1) / kHorizontalSlotCount;
}

void StoreListItemInfo::UpdateItemContent() {
  if (slots.empty()) MakeSlots();
  const auto offers = storeOffers();
  for (int i = 0; i < kHorizontalSlotCount; ++i) {
    StoreOfferSlotItem& slot = *slots[i];
    // With 2 slots to a row, row 3 shows the offers at 6 and 7. An index past the end hides its
    // slot.
    const std::size_t index = static_cast<std::size_t>(idInList) * kHorizontalSlotCount + static_cast<std::size_t>(i);
    if (index < offers.size()) slot.UpdateItemContent(offers[index]);
    slot.object().SetActive(index < offers.size());
    auto* entrance = slot.object().Get<UIAppearTweener>();
    // An inactive slot has nothing to animate.
    if (!entrance || !slot.object().activeInHierarchy()) continue;
    entrance->onlyStartTweenIfTime = DialogStoreActions::screenEnterTime();
    entrance->EnableTweens();
  }
}

void StoreListItemInfo::MakeSlots() {
  for (int i = 0; i < kHorizontalSlotCount; ++i) {
    Instantiate(slotTemplate, &object(), [&](SceneObject& made) {
      // Numbered from 1 through the whole list: with 2 slots to a row, row 2 gets 5 and 6.
      made.name += std::to_string(idInList * kHorizontalSlotCount + i + 1);
      made.SetLocalX(made.localPosition().x + kSlotHorizontalStep * static_cast<float>(i));
      StoreOfferSlotItem& slot = *slots.emplace_back(made.Get<StoreOfferSlotItem>());
      AssignInputEvents(object(), slot.buyButton->object());
      if (auto* entrance = made.Get<UIAppearTweener>()) {
        // Slots of one row share the delay, so they come in together.
        entrance->initialDelay = static_cast<float>(idInList) / kRowsAppearingPerSecond;
        // Mirrors the starting offset of the first slot, which therefore enters from the side
        // opposite to the others.
        if (i == 0) entrance->positionOffsetOnStart.x *= -1;
      }
    });
  }
}

}  // namespace fk
