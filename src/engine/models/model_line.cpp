/*
 * Reads a model's text into ModelLine statements and answers questions about their values. Parse
 * goes through the rows in order with one palette, so a `paint` line affects the rows after it and
 * not those before. The getters either fall back or end in Fail, which throws a ModelError naming
 * the line. Option lookups go through Find, which records what was asked for; RejectUnreadOptions
 * relies on that record and must therefore run after the line has been used.
 */
#include "engine/models/model_line.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <fmt/format.h>

#include "engine/models/model.h"
#include "engine/text.h"

namespace fk {
namespace {

using Palette = std::map<std::string, Vec3, std::less<>>;

// Tones keep their saturation, and darker ones lean towards violet, as painted shadows do.
Vec3 Darker(Vec3 colour) { return glm::pow(colour, Vec3(1.35f)) * Vec3(0.84f, 0.78f, 0.88f); }
// The power and the factor both brighten, so the result is capped at 1: white would otherwise come
// out as 1.14.
Vec3 Lighter(Vec3 colour) { return glm::min(glm::pow(colour, Vec3(0.72f)) * 1.14f, 1.f); }

// Suffixes are peeled off from the end by recursion, so they can be stacked: `red--` is darkened
// twice.
std::optional<Vec3> ParseColour(std::string_view word, const Palette& palette) {
  if (word.ends_with('-') || word.ends_with('+')) {
    const auto base = ParseColour(word.substr(0, word.size() - 1), palette);
    if (!base) return std::nullopt;
    return word.ends_with('-') ? Darker(*base) : Lighter(*base);
  }
  if (word.size() == 7 && word.starts_with('#')) {
    uint32_t rgb = 0;
    // Parsing has to stop exactly after the sixth digit, so a word with a character that is not
    // hexadecimal gives no colour.
    if (std::from_chars(word.data() + 1, word.data() + 7, rgb, 16).ptr != word.data() + 7) return std::nullopt;
    return Vec3(rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff) / 255.f;
  }
  const auto found = palette.find(word);
  return found == palette.end() ? std::nullopt : std::optional(found->second);
}

bool TakesName(std::string_view kind) {
  return kind == "plan" || kind == "paint" || kind == "joint" || kind == "mouth";
}

}  // namespace

std::vector<ModelLine> ModelLine::Parse(std::string_view text) {
  Palette palette{{"ink", kModelInk}, {"white", Vec3(1)}};
  for (const auto& [name, hex] : {std::pair{"bone", "#fff6e3"},
                                  {"gold", "#ffd04a"},
                                  {"pink", "#ffa9c0"},
                                  {"red", "#ef4a4a"},
                                  {"steel", "#b4c2dc"},
                                  {"wood", "#a8693a"}}) {
    palette[name] = *ParseColour(hex, palette);
  }

  std::vector<ModelLine> lines;
  std::istringstream rows{std::string(text)};
  int lineNumber = 0;
  for (std::string row; std::getline(rows, row);) {
    ModelLine line;
    // Counted before blank rows and comments are skipped, so that messages match the rows of the
    // text.
    line.lineNumber_ = ++lineNumber;
    std::ranges::replace(row, ',', ' ');
    std::istringstream words(row);
    if (!(words >> line.kind) || line.kind.starts_with('#')) continue;
    line.indent = static_cast<int>(row.find_first_not_of(' '));
    if (TakesName(line.kind) && !(words >> line.name)) line.Fail("a name is missing");

    // Points at whatever receives the next value: the line itself until the first option word,
    // then that option. Map entries do not move when others are added, and an option that is
    // repeated adds to its earlier values.
    Values* values = &line.values_;
    for (std::string word; words >> word;) {
      // Infinities and NaN are not taken as numbers.
      if (const auto number = ParseNumber<float>(word); number && std::isfinite(*number)) {
        values->numbers.push_back(*number);
      } else if (const auto colour = ParseColour(word, palette)) {
        values->colours.push_back(*colour);
      } else {
        // A word that is neither a number nor a known colour starts an option, so a misspelt
        // colour ends up here and surfaces later as a missing colour or an unread option.
        values = &line.options_[word];
      }
    }
    if (line.kind == "paint") {
      palette[line.name] = line.Colour();
    } else {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

float ModelLine::Number(size_t index, std::optional<float> fallback) const {
  if (index < values_.numbers.size()) return values_.numbers[index];
  if (!fallback) Fail("too few numbers");
  return *fallback;
}

Vec3 ModelLine::Colour() const {
  if (values_.colours.empty()) Fail("the colour is missing or unknown");
  return values_.colours.front();
}

std::vector<Vec4> ModelLine::Groups(size_t first, size_t size, size_t least) const {
  const size_t count = values_.numbers.size();
  // The first test also protects the subtraction, which is unsigned and would wrap if there were
  // fewer than `first` numbers. With 7 numbers, first = 3 and size = 2 there are two groups;
  // components beyond `size` stay 0.
  if (count < first + size * least || (count - first) % size != 0) {
    Fail(fmt::format("needs at least {} points of {} numbers each", least, size));
  }
  std::vector<Vec4> groups((count - first) / size, Vec4(0));
  for (size_t i = 0; i < count - first; ++i) groups[i / size][static_cast<int>(i % size)] = Number(first + i);
  return groups;
}

float ModelLine::Option(std::string_view option, size_t index, float fallback) const {
  const Values* values = Find(option);
  // An option given without enough numbers counts as read and still yields the fallback.
  return values && index < values->numbers.size() ? values->numbers[index] : fallback;
}

Vec3 ModelLine::OptionVector(std::string_view option, Vec3 fallback) const {
  // Components fall back one by one, so a single number replaces just x.
  return {Option(option, 0, fallback.x), Option(option, 1, fallback.y), Option(option, 2, fallback.z)};
}

Vec3 ModelLine::OptionColour(std::string_view option, Vec3 fallback) const {
  const Values* values = Find(option);
  return values && !values->colours.empty() ? values->colours.front() : fallback;
}

void ModelLine::RejectUnreadOptions() const {
  for (const auto& [option, values] : options_) {
    if (!read_.contains(option)) Fail(fmt::format("\"{}\" means nothing here", option));
  }
}

void ModelLine::Fail(std::string_view problem) const {
  throw ModelError(fmt::format("line {} ({}): {}", lineNumber_, kind, problem));
}

const ModelLine::Values* ModelLine::Find(std::string_view option) const {
  const auto found = options_.find(option);
  if (found == options_.end()) return nullptr;
  // Has to happen on every successful lookup, or a valid option would be refused. `read_` is
  // mutable because the getters are const.
  read_.insert(found->first);
  return &found->second;
}

}  // namespace fk
