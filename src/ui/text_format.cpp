/*
 * Fills the placeholders of a pattern with formatted arguments and chooses plural forms.
 * FormatList walks the pattern once and hands the inside of each pair of braces to Substitute,
 * which writes the argument through FormatArg::ToString or, when it holds a bar, lets AgreeingWord
 * choose a form by PluralForm. ToString turns a format into a NumberPattern, and WriteMagnitude
 * writes the digits without a sign. A placeholder that can't be filled yields no value, and its
 * characters are then copied as they stand.
 */
#include "ui/text_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/text.h"

namespace fk {
namespace {

constexpr int kMaxDigits = 18;
// Bounds the padding that a pattern can ask for, on either side. A placeholder beyond it stays
// unfilled.
constexpr int kMaxFieldWidth = 256;

// Decimals between minDecimals and maxDecimals show only as far as they aren't trailing zeros.
// With wholeDigits at 0, one half is written as ".5".
struct NumberPattern {
  int wholeDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
  std::string prefix;
  std::string suffix;
};

// Reads a letter with an optional count: "F" means two decimals, "D" one digit. Nothing comes back
// for other formats, which ToString then reads as custom patterns. The format must not be empty,
// as its first character is read unchecked.
std::optional<NumberPattern> ParseStandardPattern(std::string_view format) {
  const auto count = ParseNumber<int>(format.substr(1));
  if (format.size() > 1 && (!count || *count < 0 || *count > kMaxDigits)) return std::nullopt;
  const int decimals = count.value_or(2);
  switch (ToUpper(format[0])) {
    case 'D': return NumberPattern{.wholeDigits = std::max(1, count.value_or(1))};
    case 'F': return NumberPattern{.minDecimals = decimals, .maxDecimals = decimals};
    case 'N': return NumberPattern{.minDecimals = decimals, .maxDecimals = decimals, .grouped = true};
    default: return std::nullopt;
  }
}

// "00.0#" gives two whole digits, at least one decimal and at most two. The text before the first
// pattern character becomes the prefix, and all that follows the run of them the suffix.
NumberPattern ParseCustomPattern(std::string_view format) {
  NumberPattern pattern{.wholeDigits = 0};
  const size_t first = std::min(format.find_first_of("0#."), format.size());
  const size_t end = std::min(format.find_first_not_of("0#.,", first), format.size());
  pattern.prefix = format.substr(0, first);
  pattern.suffix = format.substr(end);
  bool afterPoint = false;
  for (const char symbol : format.substr(first, end - first)) {
    if (symbol == '.') {
      afterPoint = true;
    } else if (symbol == ',') {
      pattern.grouped = true;
    } else if (afterPoint) {
      pattern.maxDecimals = std::min(pattern.maxDecimals + 1, kMaxDigits);
      // A 0 also makes the # places before it obligatory: ".#0" always shows two decimals.
      if (symbol == '0') pattern.minDecimals = pattern.maxDecimals;
    } else if (symbol == '0' || pattern.wholeDigits > 0) {
      // A # counts only after a 0, so "#,##0" asks for one whole digit.
      ++pattern.wholeDigits;
    }
  }
  return pattern;
}

// The magnitude in units of the pattern's last decimal.
long double RoundedUnits(long double number, const NumberPattern& pattern) {
  // A decimal half such as 0.145 lies a hair below the half in binary.
  constexpr long double kNudge = 1e-9L;
  // Adding a half before the floor rounds halves up: 0.145 with two decimals becomes 15 units.
  return std::floor(std::abs(number) * std::pow(10.0L, pattern.maxDecimals) + 0.5L + kNudge);
}

std::string WriteMagnitude(long double number, const NumberPattern& pattern) {
  // The zero padding leaves at least one digit before the split: 0.05 with two decimals is "005",
  // so "0" and "05".
  std::string whole = fmt::format("{:0{}.0f}", RoundedUnits(number, pattern), pattern.maxDecimals + 1);
  std::string decimals = whole.substr(whole.size() - pattern.maxDecimals);
  whole.resize(whole.size() - pattern.maxDecimals);
  while (std::ssize(decimals) > pattern.minDecimals && decimals.back() == '0') decimals.pop_back();
  // A lone zero is dropped, so that wholeDigits alone decides whether it shows.
  if (whole == "0") whole.clear();
  if (std::ssize(whole) < pattern.wholeDigits) whole.insert(0, pattern.wholeDigits - whole.size(), '0');
  if (pattern.grouped) {
    // Going from the right keeps the positions still to come valid: seven digits take commas at 4
    // and then at 1. The signed index lets the loop end below zero.
    for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");
  }
  return pattern.prefix + whole + (decimals.empty() ? "" : ".") + decimals + pattern.suffix;
}

// The inside of a pair of braces: index|form|form... A text in the place of the number takes the last form.
std::optional<std::string> AgreeingWord(std::string_view placeholder, std::span<const FormatArg> args,
                                        std::string_view languageCode) {
  const size_t bar = placeholder.find('|');
  const auto index = ParseNumber<size_t>(placeholder.substr(0, bar));
  if (!index || *index >= args.size()) return {};
  const std::vector<std::string> forms = Split(placeholder.substr(bar + 1), '|');
  const std::optional<long double> number = args[*index].number();
  if (!number) return forms.back();
  // The cap gives a word with two forms its second one where the language asks for a third.
  return forms[std::min<size_t>(PluralForm(languageCode, *number), forms.size() - 1)];
}

// The inside of a pair of braces: index[,width][:format], or the forms of a word.
std::optional<std::string> Substitute(std::string_view placeholder, std::span<const FormatArg> args,
                                      std::string_view languageCode) {
  if (placeholder.find('|') != placeholder.npos) return AgreeingWord(placeholder, args, languageCode);
  const size_t colon = placeholder.find(':');
  // Cutting at the colon first keeps the comma of a format such as "#,##0" from being read as the
  // start of a width.
  const std::string_view head = placeholder.substr(0, colon);
  const size_t comma = head.find(',');
  const auto index = ParseNumber<size_t>(head.substr(0, comma));
  const auto width = comma == head.npos ? 0 : ParseNumber<int>(Trim(head.substr(comma + 1)));
  if (!index || *index >= args.size() || !width || *width < -kMaxFieldWidth || *width > kMaxFieldWidth) return {};
  std::string text = args[*index].ToString(colon == placeholder.npos ? "" : placeholder.substr(colon + 1));
  if (*width == 0) return text;
  // A negative width pads on the right: "ab" with -5 becomes "ab" and three spaces.
  return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

// Going through the text drops the digits that are only noise of the binary form.
FormatArg::FormatArg(float value)
    : text_(fmt::format("{:.7g}", value)),
      number_(ParseNumber<double>(text_).value_or(0)),
      isNumber_(std::isfinite(value)) {}

// An infinity or NaN doesn't count as a number, so formats leave its text alone and a word takes
// its last form.
FormatArg::FormatArg(double value)
    : text_(fmt::format("{:.15g}", value)), number_(value), isNumber_(std::isfinite(value)) {}

std::string FormatArg::ToString(std::string_view format) const {
  if (!isNumber_ || format.empty()) return text_;
  const std::vector<std::string> sections = Split(format, ';');
  const auto has = [&](size_t section) { return section < sections.size() && !sections[section].empty(); };
  // A section for negative numbers brings its own sign, so no minus is put before it.
  const bool hasOwnSign = number_ < 0 && has(1);
  NumberPattern pattern = ParseStandardPattern(format).value_or(ParseCustomPattern(sections[hasOwnSign ? 1 : 0]));
  // Zero is judged after rounding: -0.4 with the format "0" gives "0", not "-0".
  const bool isZero = RoundedUnits(number_, pattern) == 0;
  // An absent or empty third section falls back to the first.
  if (isZero && sections.size() > 1) return WriteMagnitude(0, ParseCustomPattern(sections[has(2) ? 2 : 0]));
  return (number_ < 0 && !isZero && !hasOwnSign ? "-" : "") + WriteMagnitude(number_, pattern);
}

// The result is an index into the forms of a word, so the order of the enum matters. In Russian 21
// takes the first form, 22 the second, and 5, 11 and 12 the third; in Lithuanian 10 and 11 to 19
// take the third. The sign plays no part.
int PluralForm(std::string_view languageCode, long double number) {
  enum { kOne, kFew, kMany };
  const long double magnitude = std::abs(number);
  const bool whole = magnitude == std::floor(magnitude) && magnitude < 1e15L;
  const auto n = static_cast<long long>(magnitude);
  const long long last = n % 10, lastTwo = n % 100;
  if (languageCode == "RU") {
    // A fraction takes the genitive singular, which is the form of 2 to 4.
    if (!whole) return kFew;
    if (last == 1 && lastTwo != 11) return kOne;
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? kFew : kMany;
  }
  if (languageCode == "LT") {
    if (!whole) return kFew;
    if (lastTwo >= 11 && lastTwo <= 19) return kMany;
    return last == 1 ? kOne : last == 0 ? kMany : kFew;
  }
  // French counts 0 and 1.5 as one, as it says "0 pièce" and "1,5 pièce".
  if (languageCode == "FR") return magnitude < 2 ? kOne : kFew;
  return whole && n == 1 ? kOne : kFew;
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args, std::string_view languageCode) {
  std::string result;
  while (!pattern.empty()) {
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" without a
    // substitution.
    if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
      result += pattern[0];
      pattern.remove_prefix(2);
      continue;
    }
    const size_t close = pattern[0] == '{' ? pattern.find('}') : pattern.npos;
    const auto text =
        close == pattern.npos ? std::nullopt : Substitute(pattern.substr(1, close - 1), args, languageCode);
    // After a failure just one character is copied, so the scan can still find a good placeholder
    // further in: "{x {0}" keeps "{x " and fills the rest.
    result += text ? std::string_view(*text) : pattern.substr(0, 1);
    pattern.remove_prefix(text ? close + 1 : 1);
  }
  return result;
}

}  // namespace fk
