/*
 * Fills the popup's rows from the shared list behind InventoryPopup::itemsFilteredAndOrdered and
 * lets a slot start the health drink tutorial. A row builds its seven slots on its first
 * UpdateItemContent; from then on each update copies records into them by position, row number
 * times seven plus place. The row number must be set before that first update, because slot names
 * and entrance delays are derived from it once. When a slot is shown, a routine waits a frame and
 * then reads the record that the row has put there.
 */
#include "screens/inventory/inventory_popup_rows.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "records/item.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/row_input.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kSecondsBetweenEntrances = 0.01f;

// Held through Singleton and not in a slot, so slots built for a later popup find the flag still
// set.
struct DrinkHint {
  bool tutorialShown = false;
};

int SlotCount() { return static_cast<int>(InventoryPopup::itemsFilteredAndOrdered().size()); }

}  // namespace

void InventorySlotItem::OnShow() { StartRoutine(ShowTutorialWhenFilled()); }

// When it is shown, a slot still holds what it held the last time, or nothing.
Routine InventorySlotItem::ShowTutorialWhenFilled() {
  co_await NextFrame();
  ShowTutorial();
}

void InventorySlotItem::ShowTutorial() {
  TutorialManager& tutorial = TutorialManager::instance();
  const std::int64_t progress = AllPersistentInfo::instance().userInfo->tutorialProgress;
  if (!TutorialManager::NextState(progress, TutorialStates::HealthRestore) ||
      !TutorialManager::NextState(tutorial.tutorialStep, TutorialStates_HealthRestore::SelectDrink)) {
    return;
  }
  // Casting a null item gives null, so an empty slot leaves here just as a cookie does.
  const auto* const drink = dynamic_cast<const ItemDrink*>(itemSlotInfo.item.get());
  if (!drink || drink->type != DrinkType::HealthRestore) return;
  // The flag is read and set in one step, and last of the checks, so a slot without a health drink
  // does not use up the hint. With two such drinks, the first to get here is pointed at and the
  // second returns.
  if (std::exchange(Singleton<DrinkHint>().tutorialShown, true)) return;

  tutorial.ShowTutorialForButtons(
      {object().Get<TouchableSceneObject>()},
      {.windowBoundScale = {1.2f, 1.2f, 1},
       .pointerAxis = PointerAxis::DownRight,
       .pointerOffset = 0.7f,
       .infoText = Translate("TUTORIAL_HEALTHRESTORE_SELECTDRINK"),
       // The card is held above the bottom edge, so it must stand clear to the side.
       .textOffset = 7.4f,
       .callbackAfterClick = [] { TutorialManager::instance().CompleteChapter(TutorialStates::HealthRestore); },
       .waitForNoDialogs = false,
       .popupAppearDelay = Ref(object().Get<UIAppearTweener>())->duration + 0.3f});
}

void InventoryPopupListItemInfo::InitializeItem() { listItemCreationTime_ = Time::unscaled(); }

void InventoryPopupListItemInfo::CreateSlots() {
  for (int i = 0; i < horizontalSlotCount; ++i) {
    SceneObject& slot = Instantiate(slotTemplate, &object(), [i](SceneObject& built) {
      built.SetLocalX(built.localPosition().x + slotHorizontalStep * i);
    });
    // The position in the whole list: place 3 of row 2 is 2 * 7 + 3 = 17, which gives the name
    // PopupSlot_17 and an entrance delay of 0.17.
    const int index = idInList * horizontalSlotCount + i;
    slot.name = fmt::format("PopupSlot_{}", index);
    AssignInputEvents(object(), slot);
    if (auto* entrance = slot.Get<UIAppearTweener>()) entrance->initialDelay = index * kSecondsBetweenEntrances;
    slots.emplace_back(slot.Get<InventorySlotItem>());
  }
}

void InventoryPopupListItemInfo::UpdateItemContent() {
  if (slots.empty()) CreateSlots();
  for (int i = 0; i < horizontalSlotCount; ++i) {
    SceneObject& slot = slots[i]->object();
    // With 16 records, row 2 covers 14 to 20: it fills 14 and 15 and switches the other five slots
    // off.
    if (const int index = idInList * horizontalSlotCount + i; index < allElementsCount()) {
      AssignSlotValues(index, i);
    } else {
      slot.SetActive(false);
    }
    if (auto* entrance = slot.Get<UIAppearTweener>()) {
      entrance->onlyStartTweenIfTime = listItemCreationTime_;
      entrance->EnableTweens();
    }
  }
}

int InventoryPopupItemsListItemInfo::ItemCount() {
  // Rounds up: 15 slots give 21 / 7 = 3 rows, 14 give 20 / 7 = 2, and none give 0.
  return (SlotCount() + horizontalSlotCount - 1) / horizontalSlotCount;
}

int InventoryPopupItemsListItemInfo::allElementsCount() const { return SlotCount(); }

void InventoryPopupItemsListItemInfo::AssignSlotValues(int indexInList, int indexInListItem) {
  using enum InventoryPopup::SlotType;
  const InventoryPopup::ItemSlotInfo& record = InventoryPopup::itemsFilteredAndOrdered().at(indexInList);
  InventorySlotItem& slot = *slots[indexInListItem];
  // A copy, so the slot keeps its item and handlers after the popup empties the shared list.
  slot.itemSlotInfo = record;
  slot.object().SetActive(record.slotType != Invisible);

  const Item* const item = record.item.get();
  auto& touchable = *Ref(slot.object().Get<TouchableSceneObject>());
  touchable.onClick = record.clickHandler;
  touchable.collider()->SetEnabled(item != nullptr);
  Ref(slot.infoButtonObject->Get<TouchableSceneObject>())->onClick = record.infoClickHandler;
  slot.infoButtonObject->SetActive(item != nullptr);
  slot.itemIcon->object().SetActive(item != nullptr);
  slot.quantityFrame->SetQuantity(item ? item->GetOwnedItemCount() : 0);
  // An empty slot keeps the sprite and colour of its last item, which do not show because the
  // icon's object is off.
  if (!item) return;
  slot.itemIcon->sprite = VisualItemsLoader::LoadItemIcon(*item);
  slot.itemIcon->color = record.slotType == Available ? kWhite : lockedIconColor;
}

}  // namespace fk
