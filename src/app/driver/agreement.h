// Whether the game and its embedded backend tell the same story about the player, for the tests of what a kill, a
// fault or a monster of a player can break.
#pragma once

#include <string>
#include <vector>

namespace fk {

// What the game-state store holds that the backend's record of the account does not, one line for each difference in
// coins, mutagens, slots, finished tutorial chapters, fights, the running boost, monsters, discoveries or items. A
// daily reward that the backend has announced counts as received, since the game adds it at once. Empty when they
// agree, or when the player has no account yet. Meaningful only while no call is on its way.
std::vector<std::string> FindDisagreements();

}  // namespace fk
