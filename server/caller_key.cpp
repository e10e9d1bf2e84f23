#include "server/caller_key.h"

#include <nlohmann/json.hpp>

namespace fk::server {
namespace {

constexpr std::string_view kMember = "\"deviceId\"";
// A key or an id with escapes in it is decoded by the JSON parser, when it is this short; beyond it, it is taken as it
// stands. The backend refuses an id longer than 64 bytes in any case.
constexpr std::size_t kMaxDecodedBytes = 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// The index just past the string that begins with the quote at `at`, or npos if it has no end.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  for (std::size_t next = at + 1; next < text.size(); ++next) {
    if (text[next] == '\\') {
      ++next;
    } else if (text[next] == '"') {
      return next + 1;
    }
  }
  return std::string_view::npos;
}

// A string token, quotes and all, as its text.
std::string Decoded(std::string_view token) {
  if (token.find('\\') == std::string_view::npos || token.size() > kMaxDecodedBytes) {
    return std::string(token.substr(1, token.size() - 2));
  }
  const nlohmann::json decoded = nlohmann::json::parse(token, nullptr, false);
  return decoded.is_string() ? decoded.get<std::string>() : "";
}

}  // namespace

std::string CallerOf(std::string_view body) {
  std::size_t at = SkipSpace(body, 0);
  if (at == body.size() || body[at] != '{') return "";
  std::string caller;
  std::size_t depth = 0;
  // Inside the envelope itself, whether the next string is a member's name.
  bool nameNext = false;
  while (at < body.size()) {
    const char c = body[at];
    if (c == '"') {
      const std::size_t end = StringEnd(body, at);
      if (end == std::string_view::npos) break;
      if (depth != 1 || !nameNext) {
        at = end;
        continue;
      }
      nameNext = false;
      const std::string_view name = body.substr(at, end - at);
      at = SkipSpace(body, end);
      if (at == body.size() || body[at] != ':') continue;
      if (name != kMember && (name.find('\\') == std::string_view::npos || Decoded(name) != "deviceId")) continue;
      // The last one counts, as in a whole parse; one that is not a string is no caller.
      caller.clear();
      at = SkipSpace(body, at + 1);
      if (at < body.size() && body[at] == '"') {
        const std::size_t valueEnd = StringEnd(body, at);
        if (valueEnd == std::string_view::npos) break;
        caller = Decoded(body.substr(at, valueEnd - at));
        at = valueEnd;
      }
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
      nameNext = depth == 1;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) break;
    } else if (c == ',' && depth == 1) {
      nameNext = true;
    }
    ++at;
  }
  return caller;
}

}  // namespace fk::server
