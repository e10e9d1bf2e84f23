#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace fk {

// One statement of a model's text: a kind, its values, and then options, each a word followed by values of its own.
//
//   tube skin  0 1 0 .2, 0 2 0 .1  stripes #ffffff 4  pair
class ModelLine {
 public:
  struct Values {
    std::vector<float> numbers;
    std::vector<Vec3> colours;
  };

  // Splits a text into statements, with comments dropped and `paint` lines resolved. Throws ModelError.
  static std::vector<ModelLine> Parse(std::string_view text);

  int indent = 0;
  std::string kind;
  // The word after the kind, for the kinds that take one.
  std::string name;

  // The line's own values. Each fails when the value is missing and has no fallback.
  const std::vector<float>& numbers() const { return values_.numbers; }
  float Number(size_t index, std::optional<float> fallback = {}) const;
  Vec3 Point(size_t first) const { return {Number(first), Number(first + 1), Number(first + 2)}; }
  Vec3 Colour() const;
  // The numbers from `first` on, in groups of `size`; fails unless there are at least `least` whole groups.
  std::vector<Vec4> Groups(size_t first, size_t size, size_t least) const;

  // Options.
  bool Has(std::string_view option) const { return Find(option) != nullptr; }
  float Option(std::string_view option, size_t index, float fallback) const;
  Vec3 OptionVector(std::string_view option, Vec3 fallback) const;
  Vec3 OptionColour(std::string_view option, Vec3 fallback) const;

  // Fails on an option that nothing has asked for, which is nearly always a misspelling.
  void RejectUnreadOptions() const;
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  const Values* Find(std::string_view option) const;

  int lineNumber_ = 0;
  Values values_;
  std::map<std::string, Values, std::less<>> options_;
  mutable std::set<std::string, std::less<>> read_;
};

// The colour of outlines, pupils and drawn lines.
inline constexpr Vec3 kModelInk{0x1d / 255.f, 0x13 / 255.f, 0x40 / 255.f};

}  // namespace fk
