// The exact texts of floating-point numbers in hashes and labels; JSON has its own in the writer. None of them depends
// on the locale.
#pragma once

#include <string>

namespace fk::protocol {

// Up to seven significant digits and no trailing zeros: 0.1, 2, 1234.568, 1E-05, 1.234568E+07; NaN, Infinity.
std::string FloatText(float value);

// Exactly so many decimals, at least one: rounded to 15 significant digits first, then with halves away from zero.
std::string FixedText(double value, int decimals);
// With two: 2.675 gives 2.68.
std::string PriceText(double value);

}  // namespace fk::protocol
