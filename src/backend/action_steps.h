// The steps that the player actions have in common.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fk {

class AllPersistentInfo;
struct CurrenciesWithMessage;

// A price, or a change of the player's money.
struct Money {
  // `currency` is 1 for coins and 2 for mutagens. Any other gives nothing.
  static Money In(int currency, int amount) { return {currency == 1 ? amount : 0, currency == 2 ? amount : 0}; }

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

// An analytics event for each currency that the price has.
void RecordSpending(Money price, std::string_view itemType, std::string_view itemId);

// Rebuilds the main screen's monster carousel if that screen is shown; -1 keeps it around the current monster.
void UpdateMonsterCarousel(int leftItem);

}  // namespace ActionSteps
}  // namespace fk
