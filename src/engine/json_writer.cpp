/*
 * Appends JSON text to one string as the calls come in. Every value passes through Raw or Open,
 * which put a comma first if needsComma_ is set; Key and Open clear that flag, and a finished
 * value or container sets it again. The caller must pair Begin with End and give a Key before each
 * value in an object, since nothing here checks it.
 */
#include "engine/json_writer.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <utf8cpp/utf8.h>
#include <nlohmann/json.hpp>

namespace fk {
namespace {

constexpr int kSmallestPlainExponent = -5;

// Lays out "d.ddde+XX" in plain or in exponent notation, without trailing zeros.
std::string LayOut(std::string_view scientific, int precision) {
  std::string text = scientific.starts_with('-') ? "-" : "";
  scientific.remove_prefix(text.size());
  const size_t e = scientific.find('e');
  const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
  std::string digits(scientific.substr(0, e));
  digits.erase(1, 1);
  // The lower bound of 1 keeps a digit for zero, whose digits are all '0'.
  digits.erase(std::max<size_t>(1, digits.find_last_not_of('0') + 1));

  // With a precision of 7, 1e7 becomes "1E+07" and 1e-6 becomes "1E-06", while 0.00001 is still
  // written plainly.
  if (exponent >= precision || exponent < kSmallestPlainExponent) {
    if (digits.size() > 1) digits.insert(1, ".");
    return fmt::format("{}{}E{:+03}", text, digits, exponent);
  }
  if (exponent < 0) return text + "0." + std::string(-exponent - 1, '0') + digits;
  const size_t wholeDigits = exponent + 1;
  // Fills up to the point and one place beyond it: 1500 has the digits "15" and exponent 3, so it
  // grows to "15000" and becomes "1500.0".
  if (digits.size() <= wholeDigits) digits.resize(wholeDigits + 1, '0');
  return text + digits.insert(wholeDigits, ".");
}

template <class Real>
std::string NumberText(Real value, int usualPrecision, int exactPrecision) {
  if (std::isnan(value)) return R"("NaN")";
  // The quotes are part of the text, as JSON has no number for these values.
  if (std::isinf(value)) return value > 0 ? R"("Infinity")" : R"("-Infinity")";

  // The longest text, a negative double with 17 digits and a three-digit exponent, takes 24
  // characters.
  char buffer[32];
  const auto print = [&](int precision) {
    const auto printed = std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, precision - 1);
    return std::string_view(buffer, printed.ptr);
  };
  const std::string_view usual = print(usualPrecision);
  Real readBack = 0;
  std::from_chars(usual.data(), usual.data() + usual.size(), readBack);
  // 0.1 + 0.2 reads back as 0.3 from 15 digits, which is a different double, so it is written with
  // 17 as "0.30000000000000004". The second print overwrites the buffer behind usual, which is no
  // longer needed then.
  return readBack == value ? LayOut(usual, usualPrecision) : LayOut(print(exactPrecision), exactPrecision);
}

void AppendEscape(std::string& text, char c) {
  constexpr std::string_view kCharacters = "\"\\\b\f\n\r\t";
  constexpr std::string_view kLetters = "\"\\bfnrt";
  text += '\\';
  if (const size_t known = kCharacters.find(c); known != std::string_view::npos) {
    text += kLetters[known];
  } else {
    text += fmt::format("u{:04x}", static_cast<int>(c));
  }
}

}  // namespace

void JsonWriter::Key(std::string_view name) {
  String(name);
  text_ += ':';
  // The value that follows belongs to this key and must not get a comma.
  needsComma_ = false;
}

void JsonWriter::Integer(std::int64_t value) {
  const fmt::format_int digits(value);
  Raw({digits.data(), digits.size()});
}

void JsonWriter::Number(float value) { Raw(NumberText(value, 7, 9)); }

void JsonWriter::Number(double value) { Raw(NumberText(value, 15, 17)); }

void JsonWriter::String(std::string_view value) {
  if (!utf8::is_valid(value.begin(), value.end())) {
    // The closing blank turns a sequence that is cut off at the end into an ordinary invalid one.
    const std::string padded = std::string(value) + ' ';
    std::string repaired;
    utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(repaired));
    repaired.pop_back();
    // The repaired text is valid, so this goes one call deep and no further.
    return String(repaired);
  }
  Raw("\"");
  for (const char c : value) {
    // Without the cast, bytes of multi-byte characters would be negative where char is signed, and
    // would count as control characters.
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < ' ') {
      AppendEscape(text_, c);
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void JsonWriter::Document(const Json& value) {
  if (value.is_object()) {
    BeginObject();
    for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
      Key(name);
      Document(member);
    }
    EndObject();
  } else if (value.is_array()) {
    BeginArray();
    for (const Json& element : value) Document(element);
    EndArray();
  } else if (value.is_string()) {
    String(value.get_ref<const std::string&>());
  } else if (value.is_number_float()) {
    Number(value.get<double>());
  } else {
    // Null, booleans and integers are left for the library. Strings and fractions were taken
    // above, so they follow the rules of String and Number.
    Raw(value.dump());
  }
}

void JsonWriter::Raw(std::string_view json) {
  if (needsComma_) text_ += ',';
  text_ += json;
  needsComma_ = true;
}

void JsonWriter::Open(char bracket) {
  Raw({&bracket, 1});
  needsComma_ = false;
}

void JsonWriter::Close(char bracket) {
  text_ += bracket;
  needsComma_ = true;
}

}  // namespace fk
