// The store, and the dialogs that lead to a purchase.
#include "backend/backend_calls.h"
#include "backend/result_word.h"
#include "dialogs/dialogs_manager.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "store/store_offers_list_type.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// Goes with currency1 in the texts, as kMutagenToken goes with currency2. A text holding either
// token has to pass through Adjusted before it is shown.
constexpr char kCoinToken[] = "$s$";
constexpr char kMutagenToken[] = "$h$";

// With icons in place of the currency tokens.
std::string Adjusted(std::string text) {
  // When no adjustTranslationString is set, the text comes back unchanged, with its tokens still
  // in it.
  const auto& adjust = TranslationManager::instance().adjustTranslationString;
  return adjust ? adjust(std::move(text)) : text;
}

// Null when the box is at its largest, or the served list has no price for it.
std::shared_ptr<UserCurrencies> PriceOfNextSlots(ItemBoxType boxType) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const bool isCookies = boxType == ItemBoxType::CookieBox;
  const int slots = isCookies ? store.userInfo->cookieSlots : store.userInfo->drinkSlots;
  const int most = isCookies ? AllPersistentInfo::maxCookieSlotsCount : AllPersistentInfo::maxDrinkSlotsCount;
  const auto& prices = isCookies ? store.cookieSlotPrices : store.drinkSlotPrices;
  // The list has one price per pair of slots, so 4 or 5 owned slots both read entry 2, and a list
  // of two prices then gives null. The range checks come first because a negative or too large
  // count must not reach the index below.
  if (slots < 0 || slots >= most || !prices || slots / 2 >= std::ssize(*prices)) return nullptr;
  return (*prices)[slots / 2];
}

}  // namespace

IDialog* DialogsManager::ShowDialogStore(StoreOffersListType selectedTab) {
  // The exchange empties storeDialog_ before HideDialog runs, so the member never points at the
  // dialog being hidden. With no earlier dialog, HideDialog gets null.
  HideDialog(std::exchange(storeDialog_, nullptr));
  return storeDialog_ =
             ShowDialog<IDialog>("Dialog_Store", {}, {}, &CloseDialog, "Store", {{"selectedTab", selectedTab}});
}

IDialog* DialogsManager::ShowPurchaseErrorDialog() {
  return ShowDialog({
      .onCancel = &CloseDialog,
      .headerIcon = VisualItemsLoader::LoadIcon("error"),
      .headerText = Translate("SOMETHING_WENT_WRONG"),
      .contentRightText = Translate("DIALOG_BUY_ERROR_TEXT"),
      .cancelButtonText = Translate("OK"),
      .isImportant = true,
  });
}

void DialogsManager::ShowNotEnoughDialog(StoreOffersListType notEnoughWhat) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Holds what the kinds share; the switch below adds the texts. The kind that ran out is also the
  // store tab that the action opens, and the action reports true only if a store dialog came back.
  Message message{
      .onCancel = &CloseDialog,
      .onAction = {this, [=, this] { return ShowDialogStore(notEnoughWhat) != nullptr; }},
      .headerIcon = VisualItemsLoader::LoadIcon("warning"),
  };
  // The amount is the balance the user holds now, not the sum that is missing.
  const auto lackMoney = [&](const char* titleId, const char* textId, const char* token, int amount) {
    message.headerText = Translate(titleId);
    message.subheaderText = Translate("DIALOG_NO_CURRENCY_SUBCAPTION", Adjusted(token), amount);
    message.contentRightText = Translate(textId);
    message.cancelButtonText = Translate("NO");
    message.actionButtonText = Translate("YES_BUY_MORE");
  };
  switch (notEnoughWhat) {
    case StoreOffersListType::SoftCurency:
      lackMoney("DIALOG_NO_COINS_CAPTION", "DIALOG_NO_COINS_TEXT", kCoinToken, store.currency1.intValue());
      break;
    case StoreOffersListType::HardCurrency:
      lackMoney("DIALOG_NO_MUTAGENS_CAPTION", "DIALOG_NO_MUTAGENS_TEXT", kMutagenToken, store.currency2.intValue());
      break;
    case StoreOffersListType::MonsterSlots:
      message.headerText = Translate("DIALOG_NO_SLOTS_CAPTION");
      message.contentRightText = Translate("DIALOG_NO_SLOTS_TEXT", store.userInfo->monsterSlots());
      message.cancelButtonText = Translate("OK");
      message.actionButtonText = Translate("BUY_SLOT");
      break;
    // A kind without texts of its own ends here, so no dialog with blank texts appears.
    default: return;
  }
  ShowDialog(message);
}

void DialogsManager::ShowDialogOfferBuyBoxSlots(ItemBoxType boxType, OnResult onResult, Action onUpdateVisuals) {
  const std::shared_ptr<UserCurrencies> price = PriceOfNextSlots(boxType);
  // The caller still gets its answer when nothing can be sold: onResult runs at once, before this
  // method returns, and no dialog opens.
  if (!price) return onResult(ResultWord::kNotAvailable);

  // One currency is shown, and currency2 goes first: a price of 100 and 5 reads as 5 mutagens.
  // Currency1 counts only when currency2 is zero.
  const bool inMutagens = price->currency2 != 0;
  const std::string icon = Adjusted(inMutagens ? kMutagenToken : kCoinToken);
  const int amount = inMutagens ? price->currency2 : price->currency1;
  // Both callbacks run after this method has returned, so they capture by value. Declining answers
  // "no" through onResult; accepting hands onResult on to BuyInventorySlot, which takes over the
  // duty to answer.
  ShowDialog({
      .onCancel =
          [=] {
            onResult("no");
            return true;
          },
      .onAction =
          [=] {
            BackendCalls::instance().BuyInventorySlot(boxType, onResult, onUpdateVisuals);
            return true;
          },
      .headerIcon = VisualItemsLoader::LoadIcon("buy"),
      .headerText = Translate("BUY_TWO_SLOTS_TITLE"),
      .subheaderText = Adjusted(Translate("BUY_TWO_SLOTS_FOR_CURRENCY_SUBTITLE", icon, amount)),
      .cancelButtonText = Translate("OK"),
      .actionButtonText = Translate("BUTTON_BUY_FOR_CURRENCY", icon, amount),
  });
}

}  // namespace fk
