/*
 * Cuts a line into words in the constructor, so that a quotation mark left open fails before any
 * word is taken, then hands the words out through a cursor that only moves forward. AtNumber looks
 * at the next word without taking it. ReadScript flattens a script and its includes into one list,
 * in reading order.
 */
#include "app/driver/command_line.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/text.h"

namespace fk {
namespace {

constexpr int kDeepestInclude = 8;

void AppendScript(const std::filesystem::path& file, int depth, std::vector<ScriptLine>& lines) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw CommandFailure("cannot read the script " + file.string());
  // The script itself has depth 0, so eight includes may nest and a ninth is refused, even in a
  // chain that is no circle.
  if (depth > kDeepestInclude) throw CommandFailure("scripts include each other in a circle at " + file.string());
  constexpr std::string_view kInclude = "include ";
  int number = 0;
  for (const std::string& line : Split(*text, '\n')) {
    ++number;
    if (Trim(line).starts_with(kInclude)) {
      AppendScript(file.parent_path() / CommandLine(Trim(line).substr(kInclude.size())).TakeText(), depth + 1, lines);
    } else {
      lines.push_back({fmt::format("{}:{}", file.filename().string(), number), line});
    }
  }
}

}  // namespace

CommandLine::CommandLine(std::string_view line) {
  while (!(line = Trim(line)).empty() && line.front() != '#') {
    const bool quoted = line.front() == '"';
    // The min turns npos into the end of the line for a bare word, so that npos below can only
    // mean an open quotation mark. For "ab" c, end is 3, the word is the 2 characters from 1, and
    // 4 characters are removed.
    const std::size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(" \t"), line.size());
    if (end == std::string_view::npos) throw CommandFailure("a quotation mark is not closed");
    words_.push_back({std::string(line.substr(quoted, end - quoted)), quoted});
    line.remove_prefix(end + quoted);
  }
}

bool CommandLine::AtNumber() const {
  if (AtEnd() || words_[next_].quoted) return false;
  const std::optional<double> number = ParseNumber<double>(words_[next_].text);
  constexpr double kLargest = 1e10;
  return number && std::abs(*number) < kLargest;
}

bool CommandLine::Take(std::string_view keyword) {
  const bool matches = !AtEnd() && !words_[next_].quoted && words_[next_].text == keyword;
  next_ += matches;
  return matches;
}

Word CommandLine::TakeWord() {
  if (AtEnd()) throw CommandFailure("an argument is missing");
  return words_[next_++];
}

double CommandLine::TakeNumber() {
  // At the end of the line TakeWord throws first, and reports a missing argument instead.
  if (!AtNumber()) throw CommandFailure(TakeWord().AsWritten() + " is not a number");
  return *ParseNumber<double>(TakeText());
}

std::string CommandLine::TakeRest() {
  std::string rest = TakeText();
  while (!AtEnd()) rest += ' ' + TakeText();
  return rest;
}

void CommandLine::ExpectEnd() const {
  if (!AtEnd()) throw CommandFailure("unexpected " + words_[next_].AsWritten());
}

std::vector<ScriptLine> ReadScript(const std::filesystem::path& file) {
  std::vector<ScriptLine> lines;
  AppendScript(file, 0, lines);
  return lines;
}

}  // namespace fk
