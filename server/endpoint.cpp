/*
 * Holds the checks that handlers share, which all end in a Rejection with status 400, and the
 * table of endpoints. The table is gathered from the five groups on the first call, then kept and
 * searched by path.
 */
#include "server/endpoint.h"

#include <utf8cpp/utf8.h>

namespace fk::server {
namespace {

// In code points.
constexpr int kMaxNameLength = 50;

}  // namespace

void Require(bool holds, const char* reason) {
  if (!holds) throw Rejection{400, reason};
}

void RequireFittingName(const std::optional<std::string>& name) {
  if (!name) return;
  Require(utf8::is_valid(name->begin(), name->end()), "the name is not UTF-8");
  // Validity is checked first because distance and next throw exceptions of their own on malformed
  // text, not a Rejection.
  Require(utf8::distance(name->begin(), name->end()) <= kMaxNameLength, "the name is too long");
  // A control character, NUL among them, is no part of a name that anyone can read, and breaks where it is shown.
  for (auto at = name->begin(); at != name->end();) {
    const std::uint32_t character = utf8::next(at, name->end());
    Require(character >= 0x20 && !(character >= 0x7f && character <= 0x9f), "the name holds a control character");
  }
}

void RequireAtMost(const std::optional<std::string>& text, std::size_t bytes, const char* reason) {
  Require(!text || text->size() <= bytes, reason);
}

// The word serves both as the JSON's message and as the hash text.
Payload Word(const char* word) { return {{{"message", word}}, word}; }

const std::vector<Endpoint>& AllEndpoints() {
  static const std::vector<Endpoint> kEndpoints = [] {
    std::vector<Endpoint> all;
    for (const auto group : {GeneralEndpoints, AccountEndpoints, MonsterEndpoints, ItemEndpoints, PurchaseEndpoints}) {
      std::ranges::move(group(), std::back_inserter(all));
    }
    return all;
  }();
  return kEndpoints;
}

const Endpoint* FindEndpoint(std::string_view path) {
  const auto found = std::ranges::find(AllEndpoints(), path, &Endpoint::path);
  // The pointer stays valid, since the static table never changes once built.
  return found == AllEndpoints().end() ? nullptr : &*found;
}

}  // namespace fk::server
