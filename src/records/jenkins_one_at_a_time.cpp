/*
 * Feeds each UTF-16 unit, low byte before high, into a 32-bit running hash whose unsigned sums
 * wrap around, then mixes it once more.
 */
#include "records/jenkins_one_at_a_time.h"

#include "engine/text.h"

namespace fk::JenkinsOneAtATime {

std::uint32_t Hash(std::string_view s) {
  std::uint32_t hash = 0;
  for (const std::uint32_t unit : ToUtf16(s)) {
    for (const std::uint32_t byte : {unit & 0xff, unit >> 8}) {
      hash += byte;
      hash += hash << 10;
      hash ^= hash >> 6;
    }
  }
  hash += hash << 3;
  hash ^= hash >> 11;
  return hash + (hash << 15);
}

}  // namespace fk::JenkinsOneAtATime
