/*
 * Opens a list of cookies or drinks beside an anchor and carries out the use or purchase of the
 * one tapped. ShowItems builds the slots, stores them in the state that all popups share, and has
 * the list sized, placed and layered. A tap leads to TryUseItem, which sends an owned item to the
 * backend at once and offers any other for sale first. Success hides the popup and then runs the
 * caller's callback. HideInventory reverses the opening, and opening one popup closes the one
 * before it.
 */
#include "screens/inventory/inventory_popup.h"

#include <algorithm>

#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "protocol/formulas.h"
#include "records/recipe.h"
#include "screens/inventory/inventory_popup_rows.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "screens/item_message.h"
#include "ui/input_manager.h"
#include "ui/scrollbar_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/touchable_scene_object.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

using Row = InventoryPopupItemsListItemInfo;

constexpr float kScrollbarWidth = 0.35f;
constexpr float kBottomMaskOffset = 0.04f;
// All that the popup shows lies within this depth.
constexpr float kPopupDepth = 1;
// Kept free between the list and the sides of the screen.
constexpr float kScreenMargin = 0.1f;

// Kept as a singleton, so at most one popup is registered as open, and its slots can be reached
// without knowing which it is.
struct OpenPopup {
  Ref<InventoryPopup> popup;
  std::vector<InventoryPopup::ItemSlotInfo> slots;
};

void SetWorldZ(SceneObject& object, float z) { object.SetPosition(Vec3(Vec2(object.position()), z)); }

// An entrance would move the object back to the depth that it had when the entrance began.
void FinishEntrances(SceneObject& object) {
  // Goes up through the parents as well, since a parent's entrance would carry the object along.
  for (SceneObject* above = &object; above; above = above->parent()) {
    if (auto* entrance = above->Get<UIAppearTweener>()) entrance->ForceStopTweening();
  }
}

// The sender is a slot or its info button.
const InventoryPopup::ItemSlotInfo& SlotOf(ITouchable* sender) {
  return Ref(TouchableSceneObject::ObjectOf(sender).GetInParents<InventorySlotItem>())->itemSlotInfo;
}

DialogsManager::Message MessageWithNote(const Item& item, std::string_view noteId) {
  return ItemMessage(item, item.description() + "\n\n" + Translate(noteId));
}

}  // namespace

// One attempt to use an item. It may outlast the popup.
struct InventoryPopup::Use {
  Ref<InventoryPopup> popup;
  ItemSlotInfo slot;
  // Stays null when the item was owned and nothing had to be bought.
  Ref<IDialog> buyDialog{};
  // True from sending until the answer. It stops a second payment and keeps a cancelled dialog
  // from lifting the touch catcher too early.
  bool awaitsAnswer = false;
};

const std::vector<InventoryPopup::ItemSlotInfo>& InventoryPopup::itemsFilteredAndOrdered() {
  return Singleton<OpenPopup>().slots;
}

bool InventoryPopup::isAnyVisible() {
  const Ref<InventoryPopup>& popup = Singleton<OpenPopup>().popup;
  return popup && popup->isVisible();
}

template <class T>
void InventoryPopup::ShowItems(const Delegate<bool(const T&)>& itemsVisibilityCheck,
                               const OnItemUsed& onSuccessfullAction, const RecordList<T>& defaultPurchasableItems,
                               bool useOriginalVisualStructure, const std::vector<int>& userOwnedItems_listOrder,
                               int itemSlots, int maxItemSlotsCount) {
  OpenPopup& open = Singleton<OpenPopup>();
  // First, because closing a popup empties the list that all of them share.
  if (open.popup) open.popup->HideInventory();

  // Without a check, every item passes.
  const auto passes = [&](const T& item) { return !itemsVisibilityCheck || itemsVisibilityCheck(item); };
  RecordList<T> offers = defaultPurchasableItems;
  std::erase_if(offers, [&](const auto& item) { return !item || item->GetOwnedItemCount() > 0 || !passes(*item); });
  auto nextOffer = offers.begin();

  std::vector<ItemSlotInfo> slots;
  const auto add = [&](std::shared_ptr<Item> item, SlotType type) {
    slots.push_back({std::move(item),
                     type,
                     {this, &InventoryPopup::ItemClick},
                     {this, &InventoryPopup::InfoClick},
                     onSuccessfullAction});
  };
  const int slotCount = static_cast<int>(userOwnedItems_listOrder.size());
  // With the original structure each place is kept: an owned item that passes, one that fails and
  // two empty places, with one offer at hand, give Available, Unavailable, Purchasable and a
  // blank. Otherwise only the items that pass are listed, and all offers follow them.
  for (int i = 0; i < slotCount; ++i) {
    const auto item =
        Item::GetItem<T>(userOwnedItems_listOrder[InventoryScreenActions::SlotInVisualOrder(i, slotCount)]);
    if (item && passes(*item)) {
      add(item, SlotType::Available);
    } else if (!useOriginalVisualStructure) {
      continue;
    } else if (item) {
      add(item, SlotType::Unavailable);
    } else if (nextOffer != offers.end()) {
      add(*nextOffer++, SlotType::Purchasable);
    } else {
      slots.emplace_back();
    }
  }
  if (!useOriginalVisualStructure) {
    for (const auto& offer : offers) add(offer, SlotType::Purchasable);
  }
  // Keeps at least one slot in the list, even when nothing passed.
  if (slots.empty()) slots.emplace_back();

  // The box's top row is padded to a full row, so that its bottom row begins the next.
  const int invisible = useOriginalVisualStructure ? std::max(0, maxItemSlotsCount - itemSlots) / 2 : 0;
  // With 6 slots of at most 10, 2 invisible ones go in at index 3. The top row then fills indices
  // 0 to 4 and the bottom row starts at 5. The clamp covers a list shorter than half of itemSlots.
  const auto endOfTopRow = slots.begin() + std::clamp(itemSlots / 2, 0, static_cast<int>(slots.size()));
  slots.insert(endOfTopRow, invisible, {.slotType = SlotType::Invisible});

  // Stored before the list is set up, since itemsFilteredAndOrdered() reads the slots from here.
  open.slots = std::move(slots);
  EnableAndPositionInventory(static_cast<int>(open.slots.size()), &Row::ItemCount, invisible,
                             useOriginalVisualStructure);
}
// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template void InventoryPopup::ShowItems(const Delegate<bool(const ItemCookie&)>&, const OnItemUsed&,
                                        const RecordList<ItemCookie>&, bool, const std::vector<int>&, int, int);
template void InventoryPopup::ShowItems(const Delegate<bool(const ItemDrink&)>&, const OnItemUsed&,
                                        const RecordList<ItemDrink>&, bool, const std::vector<int>&, int, int);

// The order matters. The list is filled first, because narrowing and anchoring read its rows,
// height and scrollbar. PullOut comes last, as it needs the popup's final depth and
// isAbovePullOut_.
void InventoryPopup::EnableAndPositionInventory(int slotsInListCount, Delegate<int()> getListItemCount,
                                                int invisibleSlotsInLineEnd, bool useOriginalVisualStructure) {
  isVisible_ = true;
  Singleton<OpenPopup>().popup = this;
  object().SetActive(true);
  touchCatcher->SetActive(false);
  inventoryList->object().SetActive(true);
  Scrollbar2D& scrollbar = *inventoryList->scrollbar;
  scrollbar.SetHeight(maxInventoryHeightWithoutScrolling);
  inventoryList->InitializeList(std::move(getListItemCount), {}, nullptr, 0);

  // Padding counts as empty columns. Without it, a list two slots short of a full row shrinks by
  // two steps, and one with a full row or more does not shrink.
  const int emptyColumns = useOriginalVisualStructure && invisibleSlotsInLineEnd > 0
                               ? invisibleSlotsInLineEnd
                               : std::max(0, Row::horizontalSlotCount - slotsInListCount);
  const float shrink = emptyColumns * Row::slotHorizontalStep;
  NarrowBy(shrink);
  // Ends the entrance before PullOut saves the depth, which would otherwise be one from the middle
  // of the movement.
  if (pullOutVisualElement) FinishEntrances(*pullOutVisualElement);
  if (anchor) MoveToAnchor(shrink);

  Vec3 maskPosition = bottomMask->position();
  // Puts the mask's upper edge just below the visible list. With the scrollbar at y 2, a height of
  // 3 and a mask of scale 1, the centre is at -1.54 and the edge at -1.04.
  maskPosition.y = scrollbar.object().position().y - bottomMask->localScale().y / 2 -
                   maxInventoryHeightWithoutScrolling - kBottomMaskOffset;
  bottomMask->SetPosition(maskPosition);
  PullOut();
}

void InventoryPopup::NarrowBy(float shrink) {
  if (inventoryList->listItems().empty()) return;
  auto& background = *Ref(inventoryList->listBackground->Get<SpriteSliced>());
  auto& firstRow = *Ref(inventoryList->listItems().front()->object().Get<BoxCollider>());
  SceneObject& scrollbar = inventoryList->scrollbar->object();
  // Measured once, before the first narrowing. Later calls subtract from these sizes, so the
  // shrinking does not add up from one opening to the next.
  if (!fullSize_) fullSize_ = {background.width(), firstRow.size.x, firstRow.center.x, scrollbar.localPosition().x};

  const bool scrolls = inventoryList->scrollbar->maxValue() != 0;
  scrollbar.SetActive(scrolls);
  scrollbar.SetLocalX(fullSize_->scrollbarX - shrink);
  background.SetWidth(fullSize_->backgroundWidth - shrink);
  const float rowShrink = shrink + (scrolls ? 0 : kScrollbarWidth);
  firstRow.size.x = fullSize_->rowWidth - rowShrink;
  // The centre moves by half of what is cut, which holds the left edge still: a row from 0 to 6
  // cut by 2 has width 4 and centre 2.
  firstRow.center.x = fullSize_->rowCenterX - rowShrink / 2;
}

void InventoryPopup::MoveToAnchor(float shrink) {
  // A smaller z is nearer the viewer, so the popup takes the anchor's depth but goes no farther
  // back than farthestZ.
  SetWorldZ(object(), std::min(anchor->position().z, farthestZ));
  const float width = kMaxListWidth + (inventoryList->scrollbar->maxValue() != 0 ? kScrollbarWidth : 0) - shrink;
  const float height = std::min(maxInventoryHeightWithoutScrolling, inventoryList->height());
  // Both kinds of anchor point count halves of the list, from its top left corner.
  const Vec2 shift(-width * static_cast<int>(horizontalAnchorPoint), height * static_cast<int>(verticalAnchorPoint));
  // With a width of 4, a horizontal point of value 1 moves the corner 2 to the left, which centres
  // the list on the anchor. Value 2 moves it 4, which puts the right edge there.
  Vec2 corner = Vec2(listHolder->InverseTransformDirection(anchor->position())) + shift / 2.0f;
  // An anchor nearer a side of the screen than the list is wide would push the list off it; on a screen of any shape
  // the list moves along until it is whole again.
  const float wantedX = corner.x;
  if (const Camera* camera = InputManager::instance().cameraForInputDepth()) {
    const float left = listHolder->InverseTransformDirection(camera->ViewportToWorldPoint({0, 0, 0})).x;
    const float right = listHolder->InverseTransformDirection(camera->ViewportToWorldPoint({1, 1, 0})).x;
    // With sides at -5 and 5 and a width of 4, a corner at 3 moves back to 0.9. The left limit is
    // applied last, so it wins if the list is wider than the screen.
    corner.x = std::max(std::min(corner.x, right - kScreenMargin - width), left + kScreenMargin);
  }
  // Moved along, it would reach under what it was opened from, which is brought in front of it: it goes above that.
  const TouchableSceneObject* pulledOut =
      pullOutVisualElement ? pullOutVisualElement->Get<TouchableSceneObject>() : nullptr;
  // The exact comparison is sound here: unless a limit replaced it, corner.x still holds the very
  // same value.
  isAbovePullOut_ = corner.x != wantedX && pulledOut && pulledOut->collider();
  if (isAbovePullOut_) {
    const float top = listHolder->InverseTransformDirection({0, pulledOut->collider()->bounds().max().y, 0}).y;
    // The list hangs down from its corner, so its height is added to leave its lower edge a margin
    // above the object. A corner that is already higher stays.
    corner.y = std::max(corner.y, top + kScreenMargin + height);
  }
  listHolder->SetLocalPosition(Vec3(corner, listHolder->localPosition().z));
}

void InventoryPopup::PullOut() {
  // The saved depth also serves as the sign that the element is out. Going on a second time would
  // save the moved depth as the original one.
  if (!pullOutVisualElement || initialPullOutVisualElementZ_) return;
  initialPullOutVisualElementZ_ = pullOutVisualElement->position().z;
  SetWorldZ(*pullOutVisualElement, object().position().z - kPopupDepth);
  if (additionalEnabledVisualElement) additionalEnabledVisualElement->SetActive(!isAbovePullOut_);
}

void InventoryPopup::PutBack() {
  // Taking the value clears it, so a second call does nothing.
  const std::optional<float> z = std::exchange(initialPullOutVisualElementZ_, std::nullopt);
  if (!z || !pullOutVisualElement) return;
  // A running entrance would overwrite the depth restored next.
  FinishEntrances(*pullOutVisualElement);
  SetWorldZ(*pullOutVisualElement, *z);
  if (additionalEnabledVisualElement) additionalEnabledVisualElement->SetActive(false);
  InputManager::instance().UpdateZSorting();
}

void InventoryPopup::HideInventory() {
  object().SetActive(false);
  PutBack();
  // Another popup may be registered by now, and its slots must stay.
  if (OpenPopup& open = Singleton<OpenPopup>(); open.popup == this) open = {};
  // The stack calls back here, and then finds the popup closed.
  if (std::exchange(isVisible_, false)) DialogsManager::instance().HideDialog(this);
}

void InventoryPopup::Discard() {
  // Hiding first puts the pulled-out element back and takes the popup off the dialog stack before
  // its object is destroyed.
  if (isVisible_) HideInventory();
  object().Destroy();
}

void InventoryPopup::ItemClick(ITouchable* sender, TouchAndMouse) { TryUseItemIfAvailable(SlotOf(sender)); }

void InventoryPopup::InfoClick(ITouchable* sender, TouchAndMouse) { ShowItemInfoAndUseDialog(SlotOf(sender)); }

// Only an available slot gets the button to use it. One for sale goes straight on to the purchase,
// and any other shows its description alone.
void InventoryPopup::ShowItemInfoAndUseDialog(ItemSlotInfo slot) {
  if (slot.slotType == SlotType::Purchasable) return TryUseItem(std::move(slot));
  DialogsManager::Message message = ItemMessage(*slot.item, slot.item->description());
  if (slot.slotType == SlotType::Available) {
    message.actionButtonText = Translate("USE_NOW");
    // The popup may be gone when the button is pressed, so it is tested first.
    message.onAction = [popup = Ref(this), slot] {
      if (popup) popup->TryUseItem(slot);
      return true;
    };
  }
  DialogsManager::instance().ShowDialog(message);
}

void InventoryPopup::TryUseItemIfAvailable(ItemSlotInfo slot) {
  if (slot.slotType == SlotType::Available || slot.slotType == SlotType::Purchasable)
    return TryUseItem(std::move(slot));
  // ShowItems hands out click delegates only together with an item, so the item is set here.
  DialogsManager::instance().ShowDialog(MessageWithNote(*slot.item, "DIALOG_USE_NOW_UNAVAILABLE_TEXT"));
}

void InventoryPopup::TryUseItem(ItemSlotInfo slot) {
  // Blocks further taps on the popup. The answer in Send or a cancelled purchase lifts it again.
  touchCatcher->SetActive(true);
  const auto use = std::make_shared<Use>(Use{this, std::move(slot)});
  // Asks for the present count instead of trusting the slot's type, which dates from the opening:
  // if the last one has gone since, the buy dialog appears.
  if (use->slot.item->GetOwnedItemCount() > 0) {
    Send(use, 0);
  } else {
    ShowBuyDialog(use);
  }
}

void InventoryPopup::ShowBuyDialog(const std::shared_ptr<Use>& use) {
  const Item& item = *use->slot.item;
  // One available recipe priced in coins is enough to sell for coins; otherwise the price is in
  // mutagens. The same choice sets the price, the icon and the currency sent.
  const bool forCoins = std::ranges::any_of(Recipe::GetAvailableRecipesFor(item),
                                            [](const auto& recipe) { return recipe->buyForCurrency == Money::kCoins; });
  const int price = protocol::RoundPriceUp(static_cast<float>(forCoins ? item.priceCurrency1 : item.priceCurrency2));

  DialogsManager::Message message = MessageWithNote(item, "DIALOG_NO_ITEM_TEXT");
  message.cancelButtonText = Translate("CANCEL");
  message.onCancel = [use] {
    // While a payment is under way the catcher stays, and the answer lifts it.
    if (use->popup && !use->awaitsAnswer) use->popup->touchCatcher->SetActive(false);
    return true;
  };
  message.actionButtonText = Translate("BUY_AND_USE", CurrencyIcon(forCoins ? "$s$" : "$h$"), price);
  message.actionButtonSound = "";
  // The dialog stays until the answer, above the touch catcher, so a second tap must not pay again.
  message.onAction = [use, forCoins] {
    if (!use->awaitsAnswer) Send(use, forCoins ? Money::kCoins : Money::kMutagens);
    return false;
  };
  use->buyDialog = DialogsManager::instance().ShowDialog(message);
}

// A currency of 0 means that the item is owned and nothing is paid. The callback holds a share of
// the use, so the slot and its callback last until the answer, even if the popup does not.
void InventoryPopup::Send(const std::shared_ptr<Use>& use, int buyForCurrency) {
  const int itemId = use->slot.item->id;
  const ItemType itemType = use->slot.item->itemType();
  use->awaitsAnswer = true;
  BackendCalls::instance().UseConsumableItem(itemId, itemType, buyForCurrency, [=](const std::string& result) {
    use->awaitsAnswer = false;
    if (use->popup) use->popup->touchCatcher->SetActive(false);
    // An empty result is success. Full health or another active drink also closes the buy dialog,
    // as trying again would not help. After any other result it stays open for another attempt.
    const bool isSettled =
        result.empty() || result == ResultWord::kAlreadyFullHealth || result == ResultWord::kOtherDrinkActive;
    if (isSettled && use->buyDialog) DialogsManager::instance().HideDialog(use->buyDialog);
    if (!result.empty()) return;
    // Hidden before the callback runs, so a popup that the callback opens is not closed again.
    if (use->popup) use->popup->HideInventory();
    use->slot.onSuccessfullAction(itemId, itemType);
  });
}

bool InventoryPopup::IsDrinkHealingFilter(const ItemDrink& drink) {
  // The two drinks that heal over time are accepted by id, whatever their type.
  return drink.type == DrinkType::HealthRestore || drink.id == DrinkIDs::HealOverTimeSmall ||
         drink.id == DrinkIDs::HealOverTimeLarge;
}

bool InventoryPopup::IsDrinkXPFilter(const ItemDrink& drink) {
  // The recipes are looked up only for these two ids, and a drink without an available recipe is
  // left out.
  return (drink.id == DrinkIDs::XpOverTimeSmall || drink.id == DrinkIDs::XpOverTimeMedium) &&
         !Recipe::GetAvailableRecipesFor(drink).empty();
}

bool InventoryPopup::IsDrinkBoostFilter(const ItemDrink& drink) { return drink.type == DrinkType::BoostOverTime; }

// Ids 0 and 1 fail, and 2 is the first to pass.
bool InventoryPopup::IsCookieCool(const ItemCookie& cookie) { return cookie.id > 1; }

// Id 100 fails, and 101 is the first to pass.
bool InventoryPopup::IsDrinkCool(const ItemDrink& drink) { return drink.id > 100; }

}  // namespace fk
