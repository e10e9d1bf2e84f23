// The real-money purchases that are paid for and not delivered yet. Their goods have room kept for them, so that no
// other offer takes it while they wait for the backend.
#pragma once

#include <memory>
#include <vector>

namespace fk {

class StoreGoodsBase;

// Those that billing holds, unconsumed, and whose goods are not in the player's data: neither on their way to the
// backend, which adds them at once, nor granted and awaiting their consumption.
std::vector<std::shared_ptr<StoreGoodsBase>> GoodsOfUndeliveredPurchases();

// Sends each to the backend, as the check for them does at a return to the game, but with the store open too: when an
// offer was refused for the room that they need. Offline, or for a player unknown to the backend, it does nothing.
void DeliverUndeliveredPurchases();

}  // namespace fk
