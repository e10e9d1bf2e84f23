#pragma once

#include "engine/random.h"
#include "records/record_map.h"

namespace fk {

// One draw, with odds in proportion to `weight(record)`. Null, without a draw, when nothing has any weight.
template <class T, class Weight>
std::shared_ptr<T> PickByWeight(const RecordList<T>& records, Weight weight) {
  int sum = 0;
  for (const auto& record : records) sum += weight(*record);
  if (sum <= 0) return nullptr;

  int left = Random::Inclusive(1, sum);
  for (const auto& record : records) {
    left -= weight(*record);
    if (left <= 0) return record;
  }
  return nullptr;
}

}  // namespace fk
