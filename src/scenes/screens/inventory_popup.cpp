/*
 * Builds the popup that lists items in rows of slots: a dimmed background, a list in a holder, and
 * two touch areas. BuildRow is the template of the list and BuildSlot that of a row. The dimmer
 * and the bottom mask share the handler BackgroundClick, and the root starts hidden.
 */
#include "screens/inventory/inventory_popup.h"

#include "scenes/builders.h"
#include "scenes/screens/item_slots.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/inventory/inventory_popup_rows.h"

namespace fk {
namespace {

using PopupRow = InventoryPopupItemsListItemInfo;

constexpr float kWidth = InventoryPopup::kMaxListWidth;
constexpr float kScrollbarWidth = 0.35f;
constexpr float kSlotSize = 1.8f;
constexpr float kRowHeight = 1.9f;
constexpr float kBorder = 0.25f;

void BuildSlot(SceneObject& object) {
  auto& slot = object.Add<InventorySlotItem>();
  DressButton(object.Add<GUIButton2D>(), theme::kSlotButton, Vec2(kSlotSize))
      .At(Spread(0, PopupRow::horizontalSlotCount, PopupRow::slotHorizontalStep), -kRowHeight / 2)
      .Z(-0.01f);
  slot.itemIcon = Picture(object, "Icon", "", 1.25f).At(0, 0.1f);
  slot.quantityFrame = QuantityBadge(object, kSlotSize);
  slot.infoButtonObject = SlotInfoButton(object, kSlotSize);
  PopInOnDemand(object);
}

void BuildRow(SceneObject& object) {
  auto& row = object.Add<PopupRow>();
  Row(row, {kWidth, kRowHeight}, "");
  // The row takes the touches under the scrollbar too.
  auto& collider = *object.Get<BoxCollider>();
  // The centre moves by half of what the width gains, 0.175 for 0.35, so the left edge stays where
  // it was.
  collider.size.x += kScrollbarWidth;
  collider.center.x += kScrollbarWidth / 2;
  row.slotTemplate = {"PopupSlot", BuildSlot};
  row.lockedIconColor = Color::Hex(0xb0a8c4).WithAlpha(0.7f);
}

}  // namespace

// It stays in the screens' sorting layer, so that what it was opened from can be brought in front of it.
void BuildInventoryPopup(SceneObject& root) {
  auto& popup = root.Add<InventoryPopup>();
  popup.farthestZ = theme::kBarsZ - 2;
  Widget(root).Z(popup.farthestZ).Hidden();
  const TouchHandler close{&popup, &InventoryPopup::BackgroundClick};
  Dimmer(root, "PopupBackground").Tint(theme::kInk.WithAlpha(0.45f)).OnClick(close);

  const Widget holder = Group(root, "Holder");
  popup.listHolder = holder;
  // Shifted by half its width, so that the holder's origin is the list's left edge. The ground is
  // shifted back by as much to start at that edge.
  const Widget widget = List(holder, "Items", {kWidth, 5}, BuildRow, ListHeight::Fixed).At(kWidth / 2, 0);
  auto& list = widget.As<ListController>();
  list.listBackground = SlicedPanel(widget, "Ground", {kWidth, kRowHeight}).Pivot(0, 1).At(-kWidth / 2, 0).Z(0);
  // The rows start one border below the top, so this has to match topBorderHeight.
  list.initialPosition = {0, -kBorder, 0};
  list.topBorderHeight = kBorder;
  list.botBorderHeight = kBorder - 0.05f;
  popup.inventoryList = list;

  popup.bottomMask = TouchArea(root, "BottomMask", {80, 1}).OnClick(close);
  // Unlike the mask it has no handler, so a touch on it does not reach BackgroundClick.
  popup.touchCatcher = TouchArea(root, "TouchCatcher", {80, 60}).Hidden();
}

}  // namespace fk
