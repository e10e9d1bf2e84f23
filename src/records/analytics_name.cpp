/*
 * Builds event names from a record's id and name; the overload for LocalizedTexts picks the
 * English text and calls the general one.
 */
#include "records/analytics_name.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/text.h"

namespace fk {
namespace {

constexpr size_t kMaxLength = 40;

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string AnalyticsName(std::int64_t id, std::string_view name, int idDigits) {
  // Unsigned, so that the most negative id has a magnitude too.
  const std::uint64_t magnitude = id < 0 ? 0 - static_cast<std::uint64_t>(id) : static_cast<std::uint64_t>(id);
  // The sign stands outside the padding: -7 gives "-007_".
  std::string text = fmt::format("{}{:0{}}_", id < 0 ? "-" : "", magnitude, idDigits);
  for (const char16_t unit : ToUtf16(name)) text += IsAsciiLetterOrDigit(unit) ? static_cast<char>(unit) : '_';
  // The text is pure ASCII by now, so the cut cannot split a character.
  return text.substr(0, kMaxLength);
}

// Without an English name only the prefix remains, such as "007_".
std::string AnalyticsName(int id, const LocalizedTexts& names) {
  const auto english = names.find("EN");
  return AnalyticsName(id, english == names.end() ? std::string_view() : english->second);
}

}  // namespace fk
