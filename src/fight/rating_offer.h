#pragma once

namespace fk {

// For the return from a fight. Asks a player who is past the tutorial fights, has come back to the game and has won
// since the last offer to rate the game: at most twice in all, and once in a session.
void OfferRatingIfDue();

}  // namespace fk
