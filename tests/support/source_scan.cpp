/*
 * Reads the project's sources as text and picks out calls and the literals passed to them, without
 * a real parser. Sources blanks the comments first, so that a call in a comment is not found.
 * ForEachCall then locates a name and hands its arguments to the visitor, which can pass each one
 * to LiteralsIn.
 */
#include "tests/support/source_scan.h"

#include <cctype>
#include <filesystem>

#include "engine/files.h"

namespace fk {

namespace fs = std::filesystem;

// Characters are overwritten, never removed, so a position in the result is the same position in
// the original.
std::string WithoutComments(const std::string& code) {
  std::string kept = code;
  for (size_t at = 0; at < kept.size(); ++at) {
    // A raw string ends only at its own delimiter: for R"ab(text)ab" the text between quote and
    // parenthesis is ab, so the end sought is )ab". Quotes and slashes inside are passed over.
    if (kept[at] == 'R' && kept.compare(at + 1, 1, "\"") == 0) {
      const size_t open = kept.find('(', at);
      const std::string end = ")" + kept.substr(at + 2, open - at - 2) + "\"";
      at = kept.find(end, open) + end.size() - 1;
    } else if (kept[at] == '"' || kept[at] == '\'') {
      const char quote = kept[at];
      // A backslash skips the character after it, so an escaped quote does not end the literal.
      for (++at; at < kept.size() && kept[at] != quote; ++at) at += kept[at] == '\\';
    } else if (kept.compare(at, 2, "//") == 0) {
      for (; at < kept.size() && kept[at] != '\n'; ++at) kept[at] = ' ';
    } else if (kept.compare(at, 2, "/*") == 0) {
      const size_t end = kept.find("*/", at) + 2;
      for (; at < end; ++at) kept[at] = kept[at] == '\n' ? '\n' : ' ';
    }
  }
  return kept;
}

std::vector<std::string> ArgumentsAt(const std::string& code, size_t open) {
  // There is at least one entry: a call with empty parentheses gives one empty string.
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t at = open + 1; at < code.size(); ++at) {
    const char c = code[at];
    // Literals are copied whole, so that commas and brackets inside them do not count.
    if (c == '"' || c == '\'') {
      const size_t start = at;
      for (++at; at < code.size() && code[at] != c; ++at) at += code[at] == '\\';
      arguments.back() += code.substr(start, at - start + 1);
      continue;
    }
    if (depth == 0 && c == ')') break;
    if (depth == 0 && c == ',') {
      arguments.emplace_back();
      continue;
    }
    // Commas split only at depth 0: (a, g(b, c)) gives "a" and " g(b, c)", with the space kept.
    depth += (c == '(' || c == '[' || c == '{') - (c == ')' || c == ']' || c == '}');
    arguments.back() += c;
  }
  return arguments;
}

// Cuts the argument at each ? and : outside strings and parentheses, then keeps the pieces that
// are a single literal. From ok ? "yes" : "no" come the pieces ok, "yes" and "no", of which the
// last two are kept.
std::vector<std::string> LiteralsIn(const std::string& argument) {
  std::vector<std::string> pieces(1);
  int depth = 0;
  bool inString = false;
  for (size_t at = 0; at < argument.size(); ++at) {
    const char c = argument[at];
    if (c == '"') inString = !inString;
    if (!inString) depth += (c == '(') - (c == ')');
    // Either colon of a :: is recognised, the first by what follows and the second by what
    // precedes, so a qualified name is not cut.
    const bool isScope = c == ':' && (argument.compare(at, 2, "::") == 0 || (at > 0 && argument[at - 1] == ':'));
    if (!inString && depth == 0 && (c == '?' || (c == ':' && !isScope))) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  std::vector<std::string> literals;
  for (const std::string& piece : pieces) {
    const size_t first = piece.find_first_not_of(" \n"), last = piece.find_last_not_of(" \n");
    if (first == piece.npos || last == first || piece[first] != '"' || piece[last] != '"') continue;
    const std::string inside = piece.substr(first + 1, last - first - 1);
    // A piece such as "a" + "b" also starts and ends with a quote, but the quotes inside rule it
    // out. Literals with escapes are left out as well.
    if (inside.find_first_of("\"\\") == inside.npos) literals.push_back(inside);
  }
  return literals;
}

const std::map<std::string, std::string>& Sources() {
  // The tree is read on the first call and kept for the rest of the process.
  static const std::map<std::string, std::string> sources = [] {
    std::map<std::string, std::string> read;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FENDRAKE_SOURCE_DIR) / "src")) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      read.emplace(fs::relative(entry.path(), FENDRAKE_SOURCE_DIR).string(),
                   WithoutComments(ReadFile(entry.path()).value()));
    }
    return read;
  }();
  return sources;
}

void ForEachCall(const std::string& code, std::string_view function,
                 const std::function<void(size_t open, const std::vector<std::string>& arguments)>& visit) {
  const auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // The search resumes one character on, so a call nested in another's arguments is visited too.
  for (size_t at = code.find(function); at != code.npos; at = code.find(function, at + 1)) {
    size_t open = at + function.size();
    while (open < code.size() && code[open] == ' ') ++open;
    // Only the whole name counts: a search for Get passes over TryGet( and GetAll(.
    if ((at > 0 && isWord(code[at - 1])) || open >= code.size() || code[open] != '(') continue;
    visit(open, ArgumentsAt(code, open));
  }
}

}  // namespace fk
