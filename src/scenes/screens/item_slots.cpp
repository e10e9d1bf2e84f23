/*
 * Supplies the parts that item slots and item screens share; BuildItemButton joins the badge and
 * the info button to a complete slot, and their places follow from the slot's size.
 */
#include "scenes/screens/item_slots.h"

#include "core/general_actions.h"
#include "scenes/builders.h"
#include "screens/crafting_tutorial.h"
#include "screens/inventory/inventory_item_controller.h"
#include "ui/ui_appear_tweener.h"

namespace fk {

Widget QuantityBadge(SceneObject& slot, float slotSize) {
  constexpr float kDrawnForSlotSize = 1.8f;
  // The marks are children of the badge and scale along with it. A slot of 1.95 gives a scale of
  // 1.083 and puts the badge at -0.802.
  const float scale = slotSize / kDrawnForSlotSize;
  const Widget badge =
      Picture(slot, "Quantity", "UI/Inventory/quantity").At(0, -slotSize / 2 + 0.16f * scale).Scale(scale);
  auto& marks = badge->Add<QuantityFrameController>();
  const auto mark = [&](int i) { return Picture(badge, "Mark", "UI/Inventory/mark").At(Spread(i, 3, 0.34f), 0); };
  marks.quantity1 = mark(0).Hidden();
  marks.quantity2 = mark(1).Hidden();
  marks.quantity3 = mark(2).Hidden();
  return badge;
}

// The button keeps its size of 0.64 whatever the slot's size; on a slot of 1.8 it stands at 0.68,
// 0.68.
Widget SlotInfoButton(SceneObject& slot, float slotSize) {
  return RoundButton(slot, "Info", "UI/Glyphs/info", theme::kRoundBlue, 0.64f).At(Vec2(slotSize / 2 - 0.22f));
}

void BuildItemButton(SceneObject& object, float size) {
  const Widget button = DressButton(object.Add<GUIButton2D_SecondLayer>(), theme::kSlotButton, Vec2(size));
  button.Icon("", size * 0.7f).Part("Icon").At(0, size * 0.06f);
  auto& item = object.Add<InventoryItemController>();
  item.quantityFrame = QuantityBadge(object, size);
  item.infoIcon = SlotInfoButton(object, size).Hidden();
}

// PopIn supplies the tweener whose automatic start is turned off here, so the order of the two
// matters.
void PopInOnDemand(Widget widget) { widget.PopIn()->Get<UIAppearTweener>()->executeAutomatically = false; }

Widget ItemScreenFrame(SceneObject& screen, std::string_view titleId) {
  constexpr float kHeaderY = CraftingTutorial::kTabsCenter.y;
  const Widget frame = Panel(screen, "Frame", {15.86f, 7.35f}).At(0, -0.74f);
  IconButton(screen, "Back", "UI/Glyphs/back", theme::kPlain, {1.3f, 0.95f})
      .At(-6.85f, kHeaderY)
      .OnClick(&GeneralActions::BackClick);
  // Aligned right, the text ends at 7.45, inside the frame's right edge at 7.93.
  Label(screen, "Title", theme::kTitle.Sized(0.6f), {4.7f, 0.85f})
      .At(7.45f, kHeaderY)
      .AlignRight()
      .OneLine()
      .Caption(titleId);
  return frame;
}

}  // namespace fk
