// The placeholders of the translation tables: "{0}", "{1:D2}", "{0,4:0.#}", with "{{" and "}}" for single braces, and
// "{0|slot|slots}": the word that agrees with the number of argument 0, in the forms that its language has
// (PluralForm).
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fk {

// A text or a number to put in the place of a placeholder.
class FormatArg {
 public:
  FormatArg(std::string text) : text_(std::move(text)) {}
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const char* text) : text_(text) {}
  template <std::integral T>
  FormatArg(T value) : text_(std::to_string(value)), number_(value), isNumber_(true) {}
  FormatArg(float value);
  FormatArg(double value);

  // A number takes these formats, and rounds halves away from zero; a text ignores them.
  //   "D3"            at least three digits
  //   "F2", "N0"      so many decimals; N also groups the thousands
  //   "00.0#"         0 is a digit that always shows, # one that shows when needed; what stands around them is copied
  //   "+0;-0;+0"      one pattern each for positive, negative and zero
  std::string ToString(std::string_view format = {}) const;
  // None for a text.
  std::optional<long double> number() const { return isNumber_ ? std::optional(number_) : std::nullopt; }

 private:
  std::string text_;
  long double number_ = 0;
  bool isNumber_ = false;
};

// Which of a word's forms goes with a number, in the order that a language lists them: English, Spanish, German,
// Italian and French have one and other; Russian and Lithuanian one, few and many. A word with fewer forms, or a text
// in the place of its number, takes its last. An unknown code counts as English.
int PluralForm(std::string_view languageCode, long double number);

// Substitutes in one pass, so braces inside an argument stay as they are. So does a placeholder without an argument.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args, std::string_view languageCode = "EN");

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  const std::initializer_list<FormatArg> list{FormatArg(args)...};
  return FormatList(pattern, list);
}

}  // namespace fk
