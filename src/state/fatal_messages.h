#pragma once

namespace fk {

// The device's clock stands well behind the backend's. The player can only quit, and the save stays as it is.
void ShowClockWentBackDialog();

}  // namespace fk
