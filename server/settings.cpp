/*
 * Applies one textual setting at a time to a Settings value. The text is checked in full before
 * the member is assigned, so a value that throws leaves the earlier one in place.
 */
#include "server/settings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

namespace fk::server {
namespace {

void Expect(bool holds, std::string_view key, std::string_view what) {
  if (!holds) throw std::invalid_argument(fmt::format("The setting server.{} must be {}", key, what));
}

int ParsePositive(std::string_view key, std::string_view text) {
  int value = 0;
  // from_chars stops at the first character that it cannot use, so "12x" fails the test of the
  // end. An empty text, or a number too large for an int, leaves value at 0 and fails the test of
  // the range.
  const char* end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
  Expect(end == text.data() + text.size() && value >= 1, key, "a whole number of 1 or more");
  return value;
}

}  // namespace

bool Settings::Set(std::string_view key, const std::string& value) {
  Expect(utf8::is_valid(value.begin(), value.end()), key, "UTF-8");
  if (key == "min_client_version") {
    minClientVersion = ParsePositive(key, value);
  } else if (key == "blocking_message") {
    blockingMessage = value;
  } else if (key == "blocking_link") {
    blockingLink = value;
  } else if (key == "region") {
    Expect(std::ranges::count(kRegions, value) > 0, key, fmt::format("one of {}", fmt::join(kRegions, ", ")));
    region = value;
  } else if (key == "adverts_per_break") {
    advertsPerBreak = ParsePositive(key, value);
  } else {
    return false;
  }
  return true;
}

}  // namespace fk::server
