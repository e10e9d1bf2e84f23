// Text is UTF-8 everywhere, except where something counts UTF-16 units. Nothing here depends on the locale.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

// Broken sequences become U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

// Unicode's white space, which includes the no-break space.
bool IsWhiteSpace(char32_t character);
// For Latin, Latin Extended-A and Cyrillic; any other character stays.
char32_t ToUpper(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Of ASCII white space.
std::string_view Trim(std::string_view text);
// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// None unless the whole text is a number that fits.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace fk
