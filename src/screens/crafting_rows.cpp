/*
 * Lays the open tab's recipes out in rows of two cards and fills each card with its inputs, its
 * product and its craft button. A row makes its cards on the first update and refills them
 * afterwards, finding their recipes from its own index. Each card adds up the price of the inputs
 * that the player lacks, which decides how the craft button looks. The marks for new recipes are
 * read from the recipe a card holds, so a card is filled before its mark is set.
 */
#include "screens/crafting_rows.h"

#include <fmt/format.h>

#include "backend/action_steps.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "records/recipe.h"
#include "screens/crafting_screen_actions.h"
#include "screens/crafting_tutorial.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/row_input.h"
#include "ui/grows_with_caption.h"
#include "ui/gui_button_2d.h"
#include "ui/tab_manager.h"
#include "ui/text_2d.h"
#include "ui/texture_font.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Anything cheaper counts as nothing missing.
constexpr double kSmallestPrice = 0.0001;
constexpr float kSecondsBetweenRows = 1 / 30.0f;

const CraftingScreenActions& CraftingScreen() {
  return *Ref(MenuScreenToSceneObjectLinker::instance()->screenCrafting->Get<CraftingScreenActions>());
}

// Without shrinking, in the frame that the label has once its button has grown as far as it may.
bool Fits(const std::string& text, const Text2D& label, const GrowsWithCaption* grows) {
  TextureFont& font = *label.textureFont();
  const TextureFont::Spacing spacing{label.scaleFactor(), label.isFixedCharWidth(), label.charWidth()};
  // A button already wider than its limit adds nothing. With a frame of 2, a limit of 5 and a
  // width of 4, the room is 3.
  const float room = label.frame().width + (grows ? std::max(0.0f, grows->widest - grows->width()) : 0);
  return font.MeasureStringWidth(font.ProcessCustomSymbols(ToUtf16(text)), spacing) < room;
}

}  // namespace

std::vector<CraftingSlotItem::Input> CraftingSlotItem::InputsOf(const Recipe& recipe) {
  std::vector<Input> used;
  for (const Recipe::Input& input : recipe.inputs()) {
    // An input whose item can't be looked up is left out, so the result may be shorter than the
    // recipe's own list.
    if (auto item = Item::GetItem(input.id, input.type)) used.push_back({std::move(item), input.count});
  }
  return used;
}

void CraftingSlotItem::UpdateItemContent(std::shared_ptr<Recipe> rec) {
  recipe_ = std::move(rec);
  // Emptied first, so that positions the new recipe leaves unused don't hold items of the former
  // one.
  from_item = {};
  for (const Ref<SpriteRenderer>& icon : from_icon) AssignInputEvents(object(), icon->object());
  AssignInputEvents(object(), to_button->object());
  AssignInputEvents(object(), craftButton->object());

  const std::vector<Input> inputs = InputsOf(*recipe_);
  int position = 0;
  // Hides the unused positions at the left and leaves position at the first used one: two inputs
  // hide 0 and fill 1 and 2. There must be no more than kInputCount inputs, since position then
  // indexes the card's arrays.
  for (; position < kInputCount - std::ssize(inputs); ++position) ShowInput(position, false);
  double missingPrice = 0;
  for (const auto& [item, count] : inputs) {
    missingPrice += AssignItemVisuals(position++, item, count, recipe_->buyForCurrency);
  }

  // The output must be available here; the row checks that before it calls this.
  const std::shared_ptr<Item> output = recipe_->to();
  to_icon->sprite = VisualItemsLoader::LoadItemIcon(*output);
  to_name->SetText(output->name());
  const bool isStacked = output->itemType() != ItemType::Ingredient;
  quantityFrame->object().SetActive(isStacked);
  if (isStacked) quantityFrame->SetQuantity(output->GetOwnedItemCount());

  UpdateCraftButton(missingPrice > kSmallestPrice);
  // Comes last, when the card is completely filled.
  CraftingTutorial::OfferCard(*this);
}

void CraftingSlotItem::ShowInput(int visualsIndex, bool shown) {
  from_icon[visualsIndex]->object().SetActive(shown);
  from_text[visualsIndex]->object().SetActive(shown);
  from_separators[visualsIndex]->SetActive(shown);
}

// With 3 owned, 5 needed and a price of 2, the text reads 3/5 and the result is 4. Owning more
// than needed gives 0, not a negative price that would offset another input's.
double CraftingSlotItem::AssignItemVisuals(int visualsIndex, const std::shared_ptr<Item>& item, int neededCount,
                                           int buyForCurrency) {
  const int owned = item->GetOwnedItemCount();
  const int missing = std::max(0, neededCount - owned);
  from_item[visualsIndex] = item;
  from_icon[visualsIndex]->sprite = VisualItemsLoader::LoadItemIcon(*item);
  from_text[visualsIndex]->SetText(fmt::format("{}/{}", owned, neededCount));
  from_text[visualsIndex]->SetColor(missing > 0 ? notEnoughItemsColor : enoughItemsColor);
  ShowInput(visualsIndex, true);
  return missing * (buyForCurrency == Money::kCoins ? item->priceCurrency1 : item->priceCurrency2);
}

void CraftingSlotItem::UpdateCraftButton(bool needsBuying) {
  std::string caption = Translate("CRAFT");
  if (needsBuying) {
    const std::string icon =
        recipe_->buyForCurrency == Money::kCoins ? "<img>Icons/currencySoft</img>" : "<img>Icons/currencyHard</img>";
    const auto* grows = craftButton->object().Get<GrowsWithCaption>();
    // The space before the icon is dropped when the caption would not fit with it.
    caption += Fits(caption + " " + icon, *craftButtonText, grows) ? " " + icon : icon;
  }
  const Color color = needsBuying ? notEnoughItemsButtonColor : enoughItemsColor;
  craftButton->topTextLayerUpColor = color;
  craftButtonText->SetColor(color);
  craftButtonText->SetText(std::move(caption));
}

const RecordList<Recipe>& CraftingListItemInfo::recipes() { return CraftingScreen().currentListRecipes(); }

int CraftingListItemInfo::GetRecipesCount() {
  // Rounds up, so 5 recipes take 3 rows and none take 0.
  return (static_cast<int>(recipes().size()) + kHorizontalSlotCount - 1) / kHorizontalSlotCount;
}

void CraftingListItemInfo::CreateSlots() {
  for (int i = 0; i < kHorizontalSlotCount; ++i) {
    // The template stands at the left card's place, so card 0 stays there and card 1 moves 7.5 to
    // the right.
    SceneObject& card = Instantiate(slotTemplate, &object(), [i](SceneObject& built) {
      built.SetLocalX(built.localPosition().x + kSlotHorizontalStep * i);
    });
    card.name = fmt::format("Recipe_{}", idInList * kHorizontalSlotCount + i);
    AssignInputEvents(object(), card);
    if (auto* entrance = card.Get<UIAppearTweener>()) {
      // Both cards of a row share the delay; the next row follows a thirtieth of a second later.
      entrance->initialDelay = idInList * kSecondsBetweenRows;
      // Each flies in from its own side.
      if (i == 0) entrance->positionOffsetOnStart.x *= -1;
    }
    slots.emplace_back(card.Get<CraftingSlotItem>());
  }
}

void CraftingListItemInfo::UpdateItemContent() {
  if (slots.empty()) CreateSlots();
  for (int i = 0; i < kHorizontalSlotCount; ++i) {
    CraftingSlotItem& card = *slots[i];
    // Row 2 holds recipes 4 and 5. If there are only 5 recipes, index 5 is past the end and its
    // card is hidden.
    const int index = idInList * kHorizontalSlotCount + i;
    const bool isUsed = index < std::ssize(recipes());
    // While the player's data is being fetched again no item can be looked up, so a card keeps what it showed.
    if (isUsed && !recipes()[index]->to()) {
      // A card that was never filled has nothing to keep, so it is hidden instead. Either way its
      // mark and entrance are left alone.
      if (!card.recipe()) card.object().SetActive(false);
      continue;
    }
    if (isUsed) card.UpdateItemContent(recipes()[index]);
    // IsNewItem looks at the card's current recipe, so the card has to be filled first. An unused
    // card may still hold an earlier recipe, which is why isUsed is tested as well.
    card.isNewObject->SetActive(isUsed && IsNewItem(i));
    card.object().SetActive(isUsed);
    if (auto* entrance = card.object().Get<UIAppearTweener>()) {
      entrance->onlyStartTweenIfTime = CraftingScreen().screenEnterTime;
      entrance->EnableTweens();
    }
  }
}

// Before the row is first filled there are no slots, and a card may have no recipe yet; both count
// as not new.
bool CraftingListItemInfo::IsNewItem(int whichSlot) {
  if (!listScript || !listScript->tabAttributeManager || whichSlot >= std::ssize(slots)) return false;
  const std::shared_ptr<Recipe>& recipe = slots[whichSlot]->recipe();
  return recipe && listScript->tabAttributeManager->IsNew(recipe->id);
}

void CraftingListItemInfo::DisableNewAttribute() {
  for (int i = 0; i < std::ssize(slots); ++i) {
    const bool wasNew = IsNewItem(i);
    // A mark still on show is taken down even if its recipe no longer counts as new. Only a card
    // with neither is passed over.
    if (!wasNew && !slots[i]->isNewObject->activeInHierarchy()) continue;
    if (wasNew) listScript->tabAttributeManager->MarkSeen(slots[i]->recipe()->id);
    slots[i]->isNewObject->SetActive(false);
    // Called after MarkSeen, so that the tabs' own marks can take the change into account.
    listScript->tabAttributeManager->SetAttributeVisibility();
  }
}

}  // namespace fk
