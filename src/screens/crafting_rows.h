// The rows of the crafting screen, and their recipe cards.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "records/record_map.h"
#include "ui/list_controller.h"

namespace fk {

class Item;
class QuantityFrameController;
class Recipe;
class SpriteRenderer;

// One recipe: its inputs with the owned and needed counts, what it makes, and the craft button. The card's origin is
// its top left corner. The card, the inputs' icons and both buttons carry touchables.
class CraftingSlotItem : public Component {
 public:
  static constexpr int kInputCount = 3;
  static constexpr Vec2 kSize{7.4f, 1.625f};

  struct Input {
    std::shared_ptr<Item> item;
    int count;
  };
  // Those in use, in the recipe's order.
  static std::vector<Input> InputsOf(const Recipe& recipe);

  // From left to right. Fewer than three inputs stand at the right, and a separator follows its input.
  std::array<Ref<SpriteRenderer>, kInputCount> from_icon;
  std::array<Ref<Text2D>, kInputCount> from_text;
  std::array<Ref<SceneObject>, kInputCount> from_separators;
  std::array<std::shared_ptr<Item>, kInputCount> from_item;

  Ref<SpriteRenderer> to_icon;
  Ref<GUIButton2D> to_button;
  Ref<Text2D> to_name;
  Ref<QuantityFrameController> quantityFrame;
  Ref<GUIButton2D_Text> craftButton;
  Ref<Text2D> craftButtonText;
  Ref<SceneObject> isNewObject;

  Color enoughItemsColor;
  Color notEnoughItemsColor;
  Color notEnoughItemsButtonColor;

  const std::shared_ptr<Recipe>& recipe() const { return recipe_; }
  void UpdateItemContent(std::shared_ptr<Recipe> rec);
  // Gives the price of what is missing of that input.
  double AssignItemVisuals(int visualsIndex, const std::shared_ptr<Item>& item, int neededCount, int buyForCurrency);

 private:
  void ShowInput(int visualsIndex, bool shown);
  void UpdateCraftButton(bool needsBuying);

  std::shared_ptr<Recipe> recipe_;
};

// Two cards, which are made when the row is first filled.
class CraftingListItemInfo : public ListItemInfo {
 public:
  static constexpr float kSlotHorizontalStep = 7.5f;
  static constexpr int kHorizontalSlotCount = 2;

  // Built at the place of the left card.
  Template slotTemplate;
  std::vector<Ref<CraftingSlotItem>> slots;

  // Those of the open tab, and the number of rows that they take.
  static const RecordList<Recipe>& recipes();
  static int GetRecipesCount();

  void UpdateItemContent() override;
  bool IsNewItem(int whichSlot) override;
  void DisableNewAttribute() override;

 private:
  void CreateSlots();
};

}  // namespace fk
