/*
 * Builds the inventory: a frame with a hint and two tabs, a box for the slots, and a hidden
 * catcher for drags. The box gets no slots here; InventoryScreenActions receives two markers for
 * the first and last place, a parent for the buttons, and the templates for an item slot and a
 * locked column. Tab changes and the catcher's drag events go to the same actions object.
 */
#include "scenes/builders.h"
#include "scenes/menu_scene.h"
#include "scenes/screens/item_slots.h"
#include "screens/crafting_tutorial.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "ui/tab_manager.h"

namespace fk {
namespace {

constexpr float kSlotSize = 1.95f;
// Measured from the middle of the box. The last slot is its mirror image at 6.3, -1.12, so a
// slot's outer edge at 7.275 stays inside the box's half width of 7.6.
constexpr Vec2 kFirstSlot{-6.3f, 1.12f};

void BuildSlot(SceneObject& object) {
  BuildItemButton(object, kSlotSize);
  PopInOnDemand(object);
}

void BuildLockedColumn(SceneObject& object) {
  auto& button = object.Add<GUIButton2D_SecondLayer_Text>();
  // As high as two rows of slots: 1.95 + 2 * 1.12 = 4.19, from the top of the upper row to the
  // bottom of the lower one.
  const Widget column = DressButton(button, theme::kPlain, {kSlotSize, kSlotSize + 2 * kFirstSlot.y});
  column.Icon(theme::kLock, 0.95f);

  const Widget face = column.Part("Face");
  // Both keep the margin of a caption from the column's sides.
  constexpr theme::TextStyle kPrice = theme::kHeading.Sized(0.42f);
  const auto inside = [](const theme::TextStyle& style) { return kSlotSize - 2 * theme::kCaptionMargin * style.size; };
  button.topTextLayer = Label(face, "SlotPrice", kPrice, {inside(kPrice), 0.7f}).At(0, -1.15f).OneLine();
  // One colour for both states, so the price stays gold while the button is pressed.
  button.topTextLayerUpColor = button.topTextLayerDownColor = theme::kGold;
  const Widget offer =
      Label(face, "Offer", theme::kValue, {inside(theme::kValue), 1}).At(0, -0.2f).Caption("INVENTORY_TWO_SLOTS");
  button.bottomTextLayer = offer;
  // Shown and hidden with the offer.
  Picture(offer, "Plus", theme::kRoundConfirm.sprite, 1.1f).At(0, 1.15f).Icon("UI/Glyphs/plus", 0.6f);
  PopInOnDemand(column);
}

void BuildDragCatcher(SceneObject& screen, InventoryScreenActions& actions) {
  const Widget catcher = Group(screen, "DragCatcher").Z(theme::kOverlayZ).Hidden();
  // A finger that left it would end the drag.
  catcher->Add<BoxCollider>(Vec3(1000, 1000, 0));
  auto& button = catcher->Add<GUIButton2D>();
  button.sendDragEvents = true;
  // The finger that it gets is dragging already.
  button.dragStartAfterScreenHeightTravel = -1;
  // Three events share DragMove, so the drag is followed from the first of them that arrives.
  button.onTouchDown = button.onDragStart = button.onDragMove = {&actions, &InventoryScreenActions::DragMove};
  button.onDragEnd = {&actions, &InventoryScreenActions::DragEnd};
  actions.dragCollider = catcher;
}

}  // namespace

void BuildInventoryScreen(SceneObject& screen) {
  auto& actions = screen.Add<InventoryScreenActions>();
  ItemScreenFrame(screen, "INVENTORY_TITLE");
  Label(screen, "Hint", theme::kLightNote.Sized(0.34f), {14.6f, 0.8f}).At(0, -3.7f).Caption("INVENTORY_HINT");

  // Two tabs and one gap of 0.12, in the same frame that holds three tabs on the crafting screen.
  constexpr Vec2 kTabSize{(CraftingTutorial::kTabsSize.x - 0.12f) / 2, CraftingTutorial::kTabsSize.y};
  actions.tabManager = TabBar(screen, "Tabs",
                              {{"CookiesTab", "ITEMS_TAB_COOKIES", "UI/TopRow/inventory"},
                               {"DrinksTab", "ITEMS_TAB_DRINKS", "Items/Drinks/health"}},
                              kTabSize)
                           .At(CraftingTutorial::kTabsCenter);
  actions.tabManager->onTabChange = {&actions, &InventoryScreenActions::OnTabChange};

  const Widget box = Panel(screen, "Box", {15.2f, 4.9f}, theme::kInset).At(0, -0.76f);
  actions.buttonPositioningStart = Group(box, "FirstSlot").At(kFirstSlot);
  actions.buttonPositioningEnd = Group(box, "LastSlot").At(-kFirstSlot);
  actions.inventoryTabButtons = Group(box, "Slots");
  actions.itemButtonTemplate = {"InventoryItemButton", BuildSlot};
  actions.lockedButtonTemplate = {"LockedColumn", BuildLockedColumn};
  BuildDragCatcher(screen, actions);
}

}  // namespace fk
