// Treasure chests, on the map and on the camera screen. It takes a drink to open one.
#include <algorithm>
#include <cmath>

#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "dialogs/dialog_actions_base.h"
#include "dialogs/dialogs_manager.h"
#include "engine/scene_object.h"
#include "exploration/scanner_screen_actions.h"
#include "platform/analytics.h"
#include "records/recipe.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr int kChestDrinkId = 21;
constexpr size_t kKindsPerChest = 3;
constexpr size_t kMaxCookieKinds = 2;
constexpr int kCookieAttempts = 20;
constexpr int kIngredientsPerKind = 2;

// The numbers are those of BackendCalls::UseConsumableItem.
enum class Payment { OwnedDrink, Coins, Mutagens };

// A drink in stock is used first. Without one, a single available recipe that sells for currency 1
// is enough to choose coins; if none does, or there are no recipes at all, the payment is in
// mutagens.
Payment PaymentFor(const ItemDrink& drink) {
  if (drink.GetOwnedItemCount() >= 1) return Payment::OwnedDrink;
  const auto takesCoins = [](const auto& recipe) { return recipe->buyForCurrency == 1; };
  return std::ranges::any_of(Recipe::GetAvailableRecipesFor(drink), takesCoins) ? Payment::Coins : Payment::Mutagens;
}

std::string OpenButtonText(const ItemDrink& drink, Payment payment) {
  if (payment == Payment::OwnedDrink) return Translate("USE_AND_OPEN");
  const bool inCoins = payment == Payment::Coins;
  const auto price = static_cast<float>(inCoins ? drink.priceCurrency1 : drink.priceCurrency2);
  const std::string currencyIcon = TranslationManager::instance().adjustTranslationString(inCoins ? "$s$" : "$h$");
  return Translate("BUY_AND_OPEN", currencyIcon, static_cast<int>(std::ceil(price)));
}

void OpenChest(DialogActionsBase& dialog, Payment payment, Action onSuccess) {
  // The dialog stays up while the backend works. With its actions cleared, neither a second tap
  // nor a cancel can start anything before the answer, so the chest is not paid for twice.
  dialog.onAction1 = dialog.onAction2 = dialog.onCancel = nullptr;
  dialog.actionButton->GetInChildren<Text2D>()->SetText(Translate("OPENING"));
  Analytics::DesignEvent("Explore:Chest:Open");

  // An empty word means success; any other closes the dialog and leaves the chest in the list. The
  // dialog and onSuccess are captured by value because the answer can come after OpenChest has
  // returned.
  const auto onResult = [dialog = Ref<IDialog>(dialog), onSuccess](const std::string& word) {
    DialogsManager::instance().HideDialog(dialog);
    if (!word.empty()) return;
    // The choice is reset to -1 while its old value is passed on, so the index is not left
    // pointing at the place that moves up. The removal comes before onSuccess, since RestorePlaces
    // rebuilds the markers from the list and would draw the opened chest again.
    ScannerScreenActions::RemovePlaceFromVisibleLists(
        std::exchange(ScannerScreenActions::chosenIndexInAllVisiblePlacesList(), -1));
    onSuccess();
    ScannerScreenActions::ShowChestRewards();
  };
  // The enum goes out as a number: 0 for OwnedDrink, 1 for Coins, 2 for Mutagens. Reordering it
  // would change what the player pays with.
  BackendCalls::instance().UseConsumableItem(kChestDrinkId, ItemType::Drink, static_cast<int>(payment), onResult);
}

RecordList<ItemCookie> PickCookiesThatFit(int level) {
  RecordList<ItemCookie> cookies;
  for (int attempt = 0; attempt < kCookieAttempts && cookies.size() < kMaxCookieKinds; ++attempt) {
    const std::shared_ptr<ItemCookie> cookie = Item::GetNewRandomItem(cookies, level);
    if (!cookie) continue;
    // Space is tested for the whole pick, one of each, because a cookie may fit alone but not
    // beside the one already taken. One that does not fit is dropped again and its attempt still
    // counts, so the loop ends after 20 draws at the latest.
    cookies.push_back(cookie);
    const std::vector<int> amounts(cookies.size(), 1);
    if (!InventoryScreenActions::IsSpaceAvailableForItems(cookies, amounts)) cookies.pop_back();
  }
  return cookies;
}

}  // namespace

void ScannerScreenActions::InitChestOpen(Action onSuccess) {
  const std::shared_ptr<Place> place = chosenPlace();
  if (!place) return;
  const ItemDrink& drink = *AllPersistentInfo::instance().allItemDrinks.at(kChestDrinkId);
  // Settled once, when the dialog opens: the text, the button and the backend call all use this
  // value, so the player pays in the way the button said.
  const Payment payment = PaymentFor(drink);
  Analytics::DesignEvent("Explore:Chest:Init");

  std::string text =
      Translate("DIALOG_CHESTOPEN_TEXT", "<img>" + VisualItemsLoader::GetItemIconResourcePath(drink) + "</img>");
  if (payment != Payment::OwnedDrink) text += "\n\n" + Translate("DIALOG_NO_ITEM_TEXT");

  // The action has to be given before its dialog exists.
  const auto dialog = std::make_shared<Ref<DialogActionsBase>>();
  *dialog = DialogsManager::instance().ShowDialogMonster({
      .onCancel = &CloseDialog,
      .onAction =
          [dialog, payment, onSuccess] {
            OpenChest(**dialog, payment, onSuccess);
            return false;
          },
      .headerIcon = VisualItemsLoader::LoadMapObjectIcon(place->content().placeObjectId()),
      .headerText = Translate("DIALOG_CHESTOPEN_CAPTION"),
      .subheaderText = Translate("DIALOG_CHESTOPEN_SUBCAPTION"),
      .contentRightText = text,
      .cancelButtonText = Translate("CANCEL"),
      .actionButtonText = OpenButtonText(drink, payment),
      .minContentWidth = 0,
  });
}

void ScannerScreenActions::ShowChestRewards() {
  AudioManager::instance().PlaySound("ChestReward");
  const std::vector<ItemAmount> items = GenerateDroppedItems();
  DroppedItems shown;
  for (const ItemAmount& item : items) {
    const auto icon = VisualItemsLoader::LoadItemIcon(*Item::GetItem(item.itemId, item.itemType));
    shown.push_back({DroppedItemType::Generic, icon, item.count});
  }
  BackendCalls::instance().AddConsumableItems(items);

  const auto backToMap = [] {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowScannerScreen;
    return true;
  };
  DialogsManager::instance().ShowDialogChestReward(backToMap, {}, shown, Translate("NICE"), "");
}

std::vector<ItemAmount> ScannerScreenActions::GenerateDroppedItems() {
  const int level = AllPersistentInfo::instance().HighestOwnedMonsterLevel();
  std::vector<ItemAmount> items;
  if (InventoryScreenActions::HasAnySpaceAvailable(ItemBoxType::CookieBox)) {
    for (const auto& cookie : PickCookiesThatFit(level)) items.push_back({cookie->id, ItemType::Cookie, 1});
  } else {
    Analytics::DesignEvent("Explore:Chest:FullCookieBox");
  }

  RecordList<ItemIngredient> ingredients;
  // Ingredients take the kinds that cookies left free: two cookies leave one kind, so 2
  // ingredients; a full cookie box leaves three kinds, so 6. A draw that finds nothing uses up its
  // turn, and the chest then holds fewer kinds.
  for (size_t kind = items.size(); kind < kKindsPerChest; ++kind) {
    const std::shared_ptr<ItemIngredient> ingredient = Item::GetNewRandomItem(ingredients, level);
    if (!ingredient) continue;
    ingredients.push_back(ingredient);
    items.push_back({ingredient->id, ItemType::Ingredient, kIngredientsPerKind});
  }
  return items;
}

}  // namespace fk
