/*
 * Writes floating-point numbers by significant digits (FloatText) or by decimals (FixedText, which
 * PriceText calls with two). Both hand NaN and the infinities to NonFiniteText, because fmt spells
 * those differently.
 */
#include "protocol/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace fk::protocol {
namespace {

std::string NonFiniteText(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; }

std::string GeneralText(double value, int digits) { return fmt::format("{:.{}G}", value, digits); }

// Text without a number leaves the value at 0; FixedText relies on this when it keeps no digits.
template <typename T>
T ParseNumber(std::string_view text) {
  T value{};
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string FloatText(float value) { return std::isfinite(value) ? GeneralText(value, 7) : NonFiniteText(value); }

std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);

  // The second rounding works on the decimal digits: in binary, 2.675 lies just below the half.
  constexpr int kDigits = 15;
  // For 2.675 with two decimals this is "2.67500000000000e+00": exponent 0, and 3 digits to keep.
  const std::string scientific = fmt::format("{:.{}e}", std::abs(value), kDigits - 1);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  const std::string digits = scientific[0] + scientific.substr(2, kDigits - 1);
  const int keptDigits = exponent + 1 + decimals;

  std::string text = "0";
  if (keptDigits >= kDigits) {
    text = digits + std::string(keptDigits - kDigits, '0');
  } else if (keptDigits >= 0) {
    // The digit after 267 is 5, so the result is 268. For 0.005 no digit is kept, and its leading
    // 5 turns 0 into 1.
    const bool roundUp = digits[keptDigits] >= '5';
    text = std::to_string(ParseNumber<std::int64_t>(digits.substr(0, keptDigits)) + roundUp);
  }
  // A negative value that rounds to zero gets no minus sign.
  const bool negative = value < 0 && text != "0";
  // Padding guarantees a digit before the point: "1" becomes "001", then "0.01".
  text = fmt::format("{:0>{}}", text, decimals + 1);
  text.insert(text.size() - decimals, ".");
  return negative ? '-' + text : text;
}

std::string PriceText(double value) { return FixedText(value, 2); }

}  // namespace fk::protocol
