// Crafting, and the dialogs that tell the player why there is no room for an item.
#include <fmt/format.h>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/log.h"
#include "platform/analytics.h"
#include "records/recipe.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using namespace ActionSteps;

// A text about the box that holds that kind: "COOKIE_BOX_FULL" or "DRINK_BOX_FULL" for "_BOX_FULL".
std::string BoxTextId(ItemType itemType, std::string_view ending) {
  // Whatever is not a cookie gets the drink text. Ingredients do not reach this from crafting,
  // because HasRoomFor and IsStackFull let them pass.
  return fmt::format("{}{}", itemType == ItemType::Cookie ? "COOKIE" : "DRINK", ending);
}

// Slots are taken by kinds of item, not by pieces, so one more of an owned item needs no new slot.
// With 4 of 4 slots used, an unowned cookie is turned down, while an owned one goes on to
// IsStackFull.
bool HasRoomFor(const Item& item) {
  if (item.itemType() == ItemType::Ingredient || item.GetOwnedItemCount() > 0) return true;
  const UserInfo& player = *AllPersistentInfo::instance().userInfo;
  const int slots = item.itemType() == ItemType::Cookie ? player.cookieSlots : player.drinkSlots;
  return Item::GetUsedSlotsCount(item.itemType()) < slots;
}

// Reaching the limit already counts as full, since a craft adds one more.
bool IsStackFull(const Item& item) {
  return item.itemType() != ItemType::Ingredient &&
         item.GetOwnedItemCount() >= AllPersistentInfo::maxCookieDrinkSlotsCapacity;
}

bool CanBoxGrow(ItemType itemType) {
  const UserInfo& player = *AllPersistentInfo::instance().userInfo;
  return (itemType == ItemType::Cookie && player.cookieSlots < AllPersistentInfo::maxCookieSlotsCount) ||
         (itemType == ItemType::Drink && player.drinkSlots < AllPersistentInfo::maxDrinkSlotsCount);
}

// Both the price in the question and the one charged come from here, so that they are rounded
// alike.
int PriceOfMissingItems(const Recipe& recipe) { return protocol::RoundPriceUp(recipe.CostOfMissingItems()); }

void Craft(const Recipe& recipe, bool buyRemaining, Action onUpdateVisuals) {
  AudioManager::instance().PlaySound("CraftItem");
  BackendCalls::instance().CraftItemFromRecipe_internal(recipe, buyRemaining, std::move(onUpdateVisuals));
}

std::string CraftCaption(const Recipe& recipe, int cost) {
  std::string price = recipe.buyForCurrency == Money::kCoins ? " $s${0}" : " $h${0}";
  // The adjustment works on the template, with {0} still in it; FormatText puts the number in
  // afterwards.
  if (const auto& adjust = TranslationManager::instance().adjustTranslationString) price = adjust(std::move(price));
  return Translate("CRAFT") + FormatText(price, cost);
}

void OfferToBuyMissingItems(const Recipe& recipe, const Item& output, int cost, Action onUpdateVisuals) {
  // With a copy of the recipe: the catalogue may be replaced while the dialog is open.
  const auto onCraft = [=] {
    // The balance is checked at the press, not when the dialog opens, because it can change in
    // between.
    const std::string shortfall = Shortfall(AllPersistentInfo::instance(), Money::In(recipe.buyForCurrency, cost));
    if (shortfall.empty()) Craft(recipe, true, onUpdateVisuals);
    ShowNotEnoughDialogFor(shortfall);
    return true;
  };
  DialogsManager::instance().ShowDialog({
      .onCancel = &CloseDialog,
      .onAction = onCraft,
      .headerIcon = VisualItemsLoader::LoadItemIcon(output),
      .headerText = output.name(),
      .subheaderText = Translate("ITEM_NAME_" + output.entityType()),
      .contentRightText = Translate("ITEM_NOT_ENOUGH_ITEMS_TO_CRAFT", output.name()),
      .cancelButtonText = Translate("NO"),
      .actionButtonText = CraftCaption(recipe, cost),
      .minContentWidth = 0,
      .actionButtonSound = "",
      .thickHeaderIcon = true,
      .headerIconScale = 1.38f,
  });
}

// Gives the changes that were really made to the owned counts.
std::vector<ItemAmount> ExchangeItems(const Recipe& recipe) {
  // AddToOwnedCount tells how much of a change took effect, and that is what is noted. Taking back
  // the asked count instead could leave the player with more than before.
  std::vector<ItemAmount> changes;
  const auto change = [&](int id, ItemType type, int count) {
    changes.push_back({id, type, Item::AddToOwnedCount(id, type, count)});
  };
  for (const Recipe::Input& input : recipe.inputs()) {
    // An input with a negative type or id takes nothing.
    if (static_cast<int>(input.type) >= 0 && input.id >= 0) change(input.id, input.type, -input.count);
  }
  change(recipe.to_id, recipe.to_type, 1);
  return changes;
}

void RecordCraft(const Item& output, bool buyRemaining, Money price) {
  // A purchase that cost nothing is not recorded. A craft from owned inputs also has a zero price,
  // but it comes with buyRemaining false and goes on as "Ingredients".
  if (buyRemaining && price == Money{}) return;
  const std::string_view kind = ItemTypeName(output.itemType());
  const char* paidWith = price.coins > 0 ? "Coins" : price.mutagens > 0 ? "Mutagens" : "Ingredients";
  RecordSpending(price, "Item", fmt::format("CraftWithBuy{}", kind));
  Analytics::DesignEvent(fmt::format("Items:{}:Craft:{}:{}", kind, output.analyticsName(), paidWith));
}

}  // namespace

// The slot check lets an owned item through, so the stack check must follow it. Nothing is taken
// or sent until Craft, which runs at once if there is nothing to pay and otherwise from the
// dialog's button.
void BackendCalls::CraftItemFromRecipe(const Recipe& recipe, Action onUpdateVisuals) {
  if (!RequireConnection()) return;
  const auto output = recipe.to();
  if (!output) return LogWarning("Recipe {} makes an item that is not in the catalogue", recipe.id);
  if (!HasRoomFor(*output)) return ShowNoBoxSlotsDialog(recipe.to_type);
  if (IsStackFull(*output)) return ShowMaxItemCountReachedDialog(*output);

  const int cost = PriceOfMissingItems(recipe);
  if (cost < 1) return Craft(recipe, false, std::move(onUpdateVisuals));
  OfferToBuyMissingItems(recipe, *output, cost, std::move(onUpdateVisuals));
}

// Changes the counts and the money at once and then sends, so the caller has to have checked room
// and money before.
void BackendCalls::CraftItemFromRecipe_internal(const Recipe& recipe, bool buyRemaining, Action onUpdateVisuals) {
  // Priced first: once the inputs are taken, all of them count as missing.
  const Money price = buyRemaining ? Money::In(recipe.buyForCurrency, PriceOfMissingItems(recipe)) : Money{};
  const std::vector<ItemAmount> changes = ExchangeItems(recipe);
  AddMoney(AllPersistentInfo::instance(), -price);

  // Keeps what it needs by value, because the recipe may be gone when the answer comes.
  const auto onAnswer = [=, outputId = recipe.to_id,
                         outputType = recipe.to_type](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    AllPersistentInfo& store = AllPersistentInfo::instance();
    // Totals from the backend replace the local balance and already leave out a refused charge.
    // With 100 coins and a price of 30 the store shows 70; a refusal with totals brings back 100,
    // and adding the 30 as well would make it 130. Without totals the 30 are added by hand.
    const bool hasTotals = AdoptTotals(store, *answer);
    const std::string result = ResultOf(answer->message);
    if (result.empty()) {
      // The catalogue may have changed since the send, so the item is looked up again and a
      // missing one is not recorded.
      if (const auto output = Item::GetItem(outputId, outputType)) RecordCraft(*output, buyRemaining, price);
      return;
    }
    TakeBackItems(changes);
    if (!hasTotals) AddMoney(store, price);
    ShowNotEnoughDialogFor(result);
    onUpdateVisuals();
  };
  // The redraw may drop the recipe that the caller passed.
  const int recipeId = recipe.id;
  onUpdateVisuals();
  BackendAPI::instance().CraftItemFromRecipe(recipeId, buyRemaining, onAnswer);
}

void BackendCalls::ShowNoBoxSlotsDialog(ItemType itemType) {
  DialogsManager::Message message = Notice("warning", Translate(BoxTextId(itemType, "_BOX_FULL")),
                                           Translate(BoxTextId(itemType, "_BOX_FULL_DESCRIPTION")));
  // A box at its limit gets a plain notice; one that can grow also gets the question that leads to
  // the slot offer.
  if (CanBoxGrow(itemType)) {
    const ItemBoxType box = itemType == ItemType::Cookie ? ItemBoxType::CookieBox : ItemBoxType::DrinkBox;
    const std::string event = fmt::format("Resource:{}Slots:NoSlotsDialog", ItemBoxName(box));
    Analytics::DesignEvent(event + "Init");
    message.contentRightText = Translate(BoxTextId(itemType, "_BOX_EXPAND_QUESTION"));
    message.cancelButtonText = Translate("NO");
    message.actionButtonText = Translate("YES_EXPAND");
    message.onAction = [=] {
      DialogsManager::instance().ShowDialogOfferBuyBoxSlots(box, [=] { Analytics::DesignEvent(event + "Add"); }, {});
      return true;
    };
  }
  DialogsManager::instance().ShowDialog(message);
}

void BackendCalls::ShowMaxItemCountReachedDialog(const Item& item) {
  DialogsManager::instance().ShowDialog(Notice(
      "warning", Translate(BoxTextId(item.itemType(), "_SLOT_FULL")),
      Translate(BoxTextId(item.itemType(), "_SLOT_FULL_DESCRIPTION"), AllPersistentInfo::maxCookieDrinkSlotsCapacity)));
}

}  // namespace fk
