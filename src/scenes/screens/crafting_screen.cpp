/*
 * Builds the crafting screen: a frame, a list of recipe rows, a notice for when there are no
 * recipes, and three tabs. A row is a template of the list and a card is a template of the row, so
 * BuildCard and its BuildInputs are reached through templates and not from BuildCraftingScreen
 * directly. The builders set looks, places and handlers, and store the parts in
 * CraftingScreenActions, CraftingListItemInfo and CraftingSlotItem.
 */
#include "scenes/builders.h"

#include <fmt/format.h>

#include "scenes/menu_scene.h"
#include "scenes/screens/item_slots.h"
#include "screens/crafting_rows.h"
#include "screens/crafting_screen_actions.h"
#include "screens/crafting_tutorial.h"
#include "screens/inventory/inventory_item_controller.h"
#include "ui/tab_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr Vec2 kCardSize = CraftingSlotItem::kSize;
// Two cards side by side: the step from the first to the second, plus the width of the second.
constexpr float kRowWidth = CraftingListItemInfo::kSlotHorizontalStep + kCardSize.x;

void BuildInputs(CraftingSlotItem& card, SceneObject& face) {
  constexpr float kFirstX = -3.12f;
  constexpr float kStep = 1.0f;
  for (int i = 0; i < CraftingSlotItem::kInputCount; ++i) {
    // Input 0 stands at -3.12 with its separator half a step on, at -2.62. The last separator
    // leads to the product, so it gets another picture and 0.05 more room.
    const float x = kFirstX + i * kStep;
    const bool isLast = i == CraftingSlotItem::kInputCount - 1;
    card.from_separators[i] = Picture(face, "Separator", isLast ? "UI/Inventory/makes" : "UI/Inventory/and")
                                  .At(x + kStep / 2 + (isLast ? 0.05f : 0), 0.18f);
    // Its touch area is as wide as the step, so the areas of neighbouring inputs meet without a
    // gap.
    const Widget icon = Picture(face, fmt::format("Input_{}", i), "", 0.84f).At(x, 0.2f);
    // It reaches down over the count.
    icon->Add<BoxCollider>(Vec3(kStep, 1.45f, 0), Vec3(0, -0.2f, 0));
    card.from_icon[i] = icon.BlockTouches().Sound(theme::kClickSound);
    card.from_text[i] = Label(face, "Count", theme::kValue, {1.05f, 0.45f}).At(x, -0.44f).OneLine();
  }
}

void BuildCard(SceneObject& object) {
  auto& card = object.Add<CraftingSlotItem>();
  card.enoughItemsColor = kWhite;
  card.notEnoughItemsColor = Color::Hex(0xff7a70);
  card.notEnoughItemsButtonColor = theme::kGold;

  // The object's origin is the card's top left corner, so the collider and the face are both moved
  // by this to cover the card.
  constexpr Vec2 kMiddle{kCardSize.x / 2, -kCardSize.y / 2};
  object.Add<BoxCollider>(Vec3(kCardSize, 0), Vec3(kMiddle, 0));
  Widget(object).At(-kRowWidth / 2, 0).Z(-0.01f).BlockTouches().SlideIn({kCardSize.x, 0});
  // SlideIn has to come first, as it provides the tweener that is used here. With the automatic
  // start off, the entrance waits until other code starts it.
  object.Get<UIAppearTweener>()->executeAutomatically = false;

  const Widget face = Panel(object, "Card", kCardSize, theme::kCard).At(kMiddle);
  BuildInputs(card, face);

  constexpr float kOutputSize = 1.15f;
  constexpr float kOutputX = 0.225f;
  const Widget output = Button<GUIButton2D>(face, "Output", theme::kSlotButton, Vec2(kOutputSize)).At(kOutputX, 0.03f);
  card.to_button = output;
  card.to_icon = Picture(output, "Icon", "", kOutputSize * 0.73f).At(0, 0.05f);
  card.quantityFrame = QuantityBadge(output, kOutputSize);

  // The name and the craft button stand right of the product, and keep a margin from it and from the card's edge.
  constexpr theme::TextStyle kName = theme::kStrong.Sized(0.27f);
  // The product's centre, half its width and the margin: 0.225 + 0.575 + 0.1 = 0.9.
  constexpr float kColumnLeft = kOutputX + kOutputSize / 2 + 0.1f;
  constexpr float kColumnRight = kCardSize.x / 2 - 0.155f;
  constexpr float kNameMargin = kName.size * theme::kCaptionMargin;
  card.to_name = Label(face, "Name", kName, {kColumnRight - kColumnLeft - 2 * kNameMargin, 0.56f})
                     .At((kColumnLeft + kColumnRight) / 2, 0.43f);
  constexpr float kCraftWidth = 2.15f;
  // The centre lies half the button's width left of the column's edge, so that its right side is
  // flush with that edge.
  const Widget craft = Button<GUIButton2D_Text>(face, "Craft", theme::kConfirm, {kCraftWidth, 0.85f})
                           .At(kColumnRight - kCraftWidth / 2, -0.27f);
  // A size that leaves a German or French caption and its price room to stand at full size.
  card.craftButton = craft.Text("")
                         .Style(theme::kHeading.Sized(0.31f))
                         .OneLine()
                         .GrowsForCaption(kColumnRight - kColumnLeft, Edge::Right);
  card.craftButtonText = craft;
  card.isNewObject = NewBadge(face).At(0.08f, 0.56f).Scale(0.85f);
}

void BuildRecipeRow(SceneObject& object) {
  auto& row = object.Add<CraftingListItemInfo>();
  Row(row, {kRowWidth, kCardSize.y}, "");
  // The row itself stays silent when touched; the inputs on its cards have a click sound of their
  // own.
  object.Get<TouchableSceneObject>()->clickSound.clear();
  row.slotTemplate = {"Recipe", BuildCard};
}

}  // namespace

void BuildCraftingScreen(SceneObject& screen) {
  auto& actions = screen.Add<CraftingScreenActions>();
  GrowWithScreen(ItemScreenFrame(screen, "CRAFTING_TITLE"));

  actions.craftingList = List(screen, "Recipes", {kRowWidth, 5.85f}, BuildRecipeRow).At(-0.14f, 1.7f);
  actions.noRecipesObject =
      Label(screen, "NoRecipes", theme::kLightBody, {11, 2}).At(0, -1).Caption("CRAFTING_NO_RECIPES").Hidden();

  // Three tabs and their two gaps fill the tutorial's frame.
  constexpr Vec2 kTabSize{(CraftingTutorial::kTabsSize.x - 0.24f) / 3, CraftingTutorial::kTabsSize.y};
  actions.tabManager = TabBar(screen, "Tabs",
                              {{"IngredientsTab", "ITEMS_TAB_INGREDIENTS", ""},
                               {"CookiesTab", "ITEMS_TAB_COOKIES", ""},
                               {"DrinksTab", "ITEMS_TAB_DRINKS", ""}},
                              kTabSize)
                           .At(CraftingTutorial::kTabsCenter);
  actions.tabManager->onTabChange = {&actions, &CraftingScreenActions::OnTabChange};
  for (const Ref<GUIButton2D>& tab : actions.tabManager->tabs) Widget(tab->object()).PopIn();
}

}  // namespace fk
