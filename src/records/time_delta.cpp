/*
 * Keeps one clock offset for the whole program; ServerNow reads it at each call, so a new offset
 * applies at once.
 */
#include "records/time_delta.h"

#include "engine/clock.h"
#include "engine/singleton.h"

namespace fk::TimeDelta {
namespace {

struct State {
  Ticks delta = 0;
};

}  // namespace

Ticks timeDelta() { return Singleton<State>().delta; }

void SetTimeDelta(Ticks delta) { Singleton<State>().delta = delta; }

Ticks ServerNow() { return WallClock::UtcNow().ticks + timeDelta(); }

}  // namespace fk::TimeDelta
