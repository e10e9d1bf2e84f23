#pragma once

#include "engine/date_time.h"

// The backend's clock minus the device's UTC clock; 0 until the backend has answered. Add it to a device time to get
// server time.
namespace fk::TimeDelta {

Ticks timeDelta();
void SetTimeDelta(Ticks delta);

// The present moment on the backend's clock.
Ticks ServerNow();

}  // namespace fk::TimeDelta
