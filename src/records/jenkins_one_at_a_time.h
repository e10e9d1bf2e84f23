#pragma once

#include <cstdint>
#include <string_view>

namespace fk::JenkinsOneAtATime {

// Hashes the text's UTF-16 little-endian bytes. Place ids and leaderboard keys are made from it, so it cannot change.
std::uint32_t Hash(std::string_view s);

}  // namespace fk::JenkinsOneAtATime
