// The steps that the player actions have in common.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialogs_manager.h"
#include "records/item_types.h"

namespace fk {

class AllPersistentInfo;
struct CurrenciesWithMessage;

// A price, or a change of the player's money.
struct Money {
  // The values of a buyForCurrency.
  static constexpr int kCoins = 1, kMutagens = 2;

  // Any other currency gives nothing.
  static Money In(int currency, int amount) {
    return {currency == kCoins ? amount : 0, currency == kMutagens ? amount : 0};
  }

  Money operator-() const { return {-coins, -mutagens}; }
  bool operator==(const Money&) const = default;

  int coins = 0;
  int mutagens = 0;
};

namespace ActionSteps {

// False, having shown the no-internet dialog, unless the connection is up.
[[nodiscard]] bool RequireConnection();
// The word to report for an answer's message: empty only for "ok".
std::string ResultOf(const std::optional<std::string>& message);

void AddMoney(AllPersistentInfo& store, Money change);
// False when the answer carries no totals.
bool AdoptTotals(AllPersistentInfo& store, const CurrenciesWithMessage& answer);
// The not-enough word of the currency that is short, mutagens before coins; empty when the player can pay.
std::string Shortfall(const AllPersistentInfo& store, Money price);
// Does nothing for any word but the two not-enough words.
void ShowNotEnoughDialogFor(std::string_view word);

// Undoes changes of the owned counts, given as Item::AddToOwnedCount returned them.
void TakeBackItems(const std::vector<ItemAmount>& changes);

// A message with an icon, two headings and an OK button.
DialogsManager::Message Notice(std::string_view iconName, std::string headerText, std::string subheaderText);

// An analytics event for each currency that the price has.
void RecordSpending(Money price, std::string_view itemType, std::string_view itemId);

// Rebuilds the main screen's monster carousel if that screen is shown; -1 keeps it around the current monster.
void UpdateMonsterCarousel(int leftItem);

}  // namespace ActionSteps
}  // namespace fk
