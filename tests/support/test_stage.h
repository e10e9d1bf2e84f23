// What every engine in the tests and fuzzers starts with, so that both see the game as it ships on the same day.
#pragma once

namespace fk {

// The shipped settings, a stepped clock at 10:00 UTC on 2025-05-14 in a zone of UTC+2, and a fixed random seed. Call it
// right after the engine is made.
void SetTheTestStage();

}  // namespace fk
