// What a player action reports to its caller. Success is the empty text; a backend may refuse with other words too.
#pragma once

namespace fk::ResultWord {

inline constexpr char kSuccess[] = "";
inline constexpr char kNoInternet[] = "no internet";
inline constexpr char kNotEnoughCoins[] = "not enough";
inline constexpr char kNotEnoughMutagens[] = "not enough hard";
inline constexpr char kNotEnoughItems[] = "not enough items";
inline constexpr char kNoSlots[] = "no slots";
inline constexpr char kNotAvailable[] = "not available";
// A store offer that would not arrive whole: it would go past the monster slots' cap, or past a full stack.
inline constexpr char kSlotsFull[] = "slots full";
inline constexpr char kStackFull[] = "stack full";
// It would fit, but takes the room of goods that are paid for in money and not delivered yet.
inline constexpr char kRoomKept[] = "room kept";
inline constexpr char kAlreadyFullHealth[] = "already full health";
inline constexpr char kOtherDrinkActive[] = "already other drink active";
// The action names something that does not exist, or the backend refused without saying why.
inline constexpr char kError[] = "error-1";

}  // namespace fk::ResultWord
