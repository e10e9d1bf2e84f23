// A ready or an advanced account in a few frames, for tests, benchmarks and the monkey, which need more than a new
// player has.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "records/item_types.h"

namespace fk {

// Name what matters, and the rest stays as it is: {.coins = 5000, .monsters = {{1, 12}, {17}}}.
struct AccountPlan {
  struct OwnedKind {
    int monsterId = 0;
    // Its stat points stay unspent.
    int level = 1;
  };

  // The totals to end with.
  std::optional<int> coins{};
  std::optional<int> mutagens{};
  // Discovered, given a slot and hired, as far as that is needed. The selected monster stays selected.
  std::vector<OwnedKind> monsters{};
  std::vector<int> discovered{};
  // At least so many.
  int monsterSlots = 0;
  int cookieSlots = 0;
  int drinkSlots = 0;
  // On top of what is owned.
  std::vector<ItemAmount> items{};
};

// Gets there by the player's own actions, so the store and the backend agree afterwards. The player needs a first
// monster and a finished tutorial. Throws std::runtime_error if an action fails.
void AdvanceAccount(const AccountPlan& plan, const std::function<void()>& stepFrame);

// From a new player whose data is up to date: accepts the terms, takes Trunkle and finishes the tutorial through the
// backend, then reloads the store from it behind whatever is on screen. Throws std::runtime_error if a call fails.
void MakeReadyPlayer(const std::function<void()>& stepFrame);

// Well into the game: five monsters up to level 14, 20,000 coins and 400 mutagens, bigger boxes, cookies, drinks and
// ingredients, and fifteen kinds of monster discovered.
AccountPlan AdvancedPlayer();

}  // namespace fk
