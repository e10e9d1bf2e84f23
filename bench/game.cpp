// TODO: start the real game and steer it with the test driver, once that exists.
#include <stdexcept>

#include "bench/bench.h"

namespace fk::bench {

void MeasureStart(Run&) { throw std::runtime_error("there is no game to start yet"); }

void MeasureScript(Run& run, const std::filesystem::path&) { MeasureStart(run); }

}  // namespace fk::bench
