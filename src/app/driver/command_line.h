#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

// A command that cannot be read, or whose expectation does not hold.
struct CommandFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A bare word, or what stood between double quotes. As a target, the first names an object and the second a text.
struct Word {
  std::string text;
  bool quoted = false;

  std::string AsWritten() const { return quoted ? '"' + text + '"' : text; }
};

// One line of a script, read from left to right. Whatever is missing or malformed throws CommandFailure.
class CommandLine {
 public:
  explicit CommandLine(std::string_view line);

  bool AtEnd() const { return next_ == words_.size(); }
  bool AtNumber() const;
  // Takes the next word if it is this one, bare.
  bool Take(std::string_view keyword);
  Word TakeWord();
  std::string TakeText() { return TakeWord().text; }
  double TakeNumber();
  double TakeNumberOr(double fallback) { return AtEnd() ? fallback : TakeNumber(); }
  // All the remaining words, with one blank between them.
  std::string TakeRest();
  void ExpectEnd() const;

 private:
  std::vector<Word> words_;
  std::size_t next_ = 0;
};

struct ScriptLine {
  // "file:line".
  std::string origin;
  std::string text;
};

// The lines of a script, in which `include FILE` stands for the lines of a file relative to it.
std::vector<ScriptLine> ReadScript(const std::filesystem::path& file);

}  // namespace fk
