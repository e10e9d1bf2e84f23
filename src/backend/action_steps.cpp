/*
 * Small steps from which the player actions are put together: checking the connection and the
 * price, changing the local money and items, turning the backend's answer into a result word, and
 * telling the player and the analytics. In the store, currency1 holds the coins and currency2 the
 * mutagens, and these functions keep to that pairing.
 */
#include "backend/action_steps.h"

#include "backend/internet_connection_handler.h"
#include "backend/payloads.h"
#include "backend/result_word.h"
#include "core/global_game_state_manager.h"
#include "core/main_screen_actions.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "platform/analytics.h"
#include "records/item.h"
#include "screens/monster_widgets/char_select_actions.h"
#include "state/all_persistent_info.h"
#include "store/store_offers_list_type.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk::ActionSteps {

bool RequireConnection() {
  if (InternetConnectivityManager::instance().isConnected()) return true;
  InternetConnectionHandler::HandleNoInternet(InternetConnectionHandler::HandleNoInternetType::OnActionCheck);
  return false;
}

std::string ResultOf(const std::optional<std::string>& message) {
  // A missing message compares unequal to "ok" and so ends as kError below.
  if (message == "ok") return ResultWord::kSuccess;
  // Passed on as it is, a refusal without a word would read as a success.
  return message && !message->empty() ? *message : ResultWord::kError;
}

// To charge a price, pass it negated: coins of -50 turn 200 into 150. Nothing here stops a total
// from falling below zero; Shortfall is the test for that.
void AddMoney(AllPersistentInfo& store, Money change) {
  store.currency1.SetIntValue(store.currency1.intValue() + change.coins);
  store.currency2.SetIntValue(store.currency2.intValue() + change.mutagens);
}

bool AdoptTotals(AllPersistentInfo& store, const CurrenciesWithMessage& answer) {
  // One negative total rejects both, so the store never takes over half an answer. Zero is a valid
  // total.
  if (answer.currency1 < 0 || answer.currency2 < 0) return false;
  store.currency1.SetIntValue(answer.currency1);
  store.currency2.SetIntValue(answer.currency2);
  return true;
}

std::string Shortfall(const AllPersistentInfo& store, Money price) {
  // Having exactly the price is enough.
  if (store.currency2.intValue() < price.mutagens) return ResultWord::kNotEnoughMutagens;
  if (store.currency1.intValue() < price.coins) return ResultWord::kNotEnoughCoins;
  return {};
}

void ShowNotEnoughDialogFor(std::string_view word) {
  if (word == ResultWord::kNotEnoughCoins) {
    DialogsManager::instance().ShowNotEnoughDialog(StoreOffersListType::SoftCurency);
  } else if (word == ResultWord::kNotEnoughMutagens) {
    DialogsManager::instance().ShowNotEnoughDialog(StoreOffersListType::HardCurrency);
  }
}

void TakeBackItems(const std::vector<ItemAmount>& changes) {
  // The counts are signed: a recorded gain of 3 is undone by adding -3.
  for (const auto& [itemId, itemType, count] : changes) Item::AddToOwnedCount(itemId, itemType, -count);
}

DialogsManager::Message Notice(std::string_view iconName, std::string headerText, std::string subheaderText) {
  // The OK button is the message's cancel button with another label, which is why closing hangs on
  // onCancel.
  return {.onCancel = &CloseDialog,
          .headerIcon = VisualItemsLoader::LoadIcon(iconName),
          .headerText = std::move(headerText),
          .subheaderText = std::move(subheaderText),
          .cancelButtonText = Translate("OK")};
}

void RecordSpending(Money price, std::string_view itemType, std::string_view itemId) {
  using Analytics::Flow;
  // A currency with an amount of 0 sends no event, so a free item records nothing.
  if (price.coins > 0) Analytics::ResourceEvent(Flow::Sink, "Coins", price.coins, itemType, itemId);
  if (price.mutagens > 0) Analytics::ResourceEvent(Flow::Sink, "Mutagens", price.mutagens, itemType, itemId);
}

void UpdateMonsterCarousel(int leftItem) {
  const auto screens = MenuScreenToSceneObjectLinker::instance();
  // The linker may be absent, so it is tested before its main screen is used.
  if (screens && GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().main)) {
    screens->screenMain->Get<MainScreenActions>()->CharSelect->UpdateList(leftItem);
  }
}

}  // namespace fk::ActionSteps
