#pragma once

namespace fk {

// The device's clock stands well behind the backend's. The player can only quit, and the save stays as it is.
void ShowClockWentBackDialog();

// Why a backend that answers will never serve this game, however long it waits.
enum class BackendRefusal {
  // The backend cannot verify the game's calls: the game was given another backend's secret, or an old one.
  WrongSecret,
  // The answers bear no signature of the backend's: another program holds its address.
  NotOwnBackend,
  // The backend refused the call's time: this machine's clock and the backend's are more than a minute apart.
  ClockOff,
};

// Says so, and what to check. The game cannot go on: as after the backend's failure, the player can only quit.
void ShowBackendRefusalDialog(BackendRefusal refusal);

}  // namespace fk
