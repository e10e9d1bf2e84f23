// What an endpoint is made of. Its handler holds the rules of one call and nothing else: Api checks the envelope,
// loads and saves the account, moves its stamp, and undoes what a handler did to it before it refused or rejected.
// A handler that writes to the storage itself does so after its last refusal.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/hash_text.h"
#include "server/account.h"
#include "server/content.h"
#include "server/settings.h"
#include "server/storage.h"

namespace fk::server {

// Thrown at a request that no honest game sends. Three failures end a player's game, so whatever depends on the
// account's state is a Refusal instead.
struct Rejection {
  int status;
  std::string reason;
};

// Rejects with 400 unless it holds.
void Require(bool holds, const char* reason);
// Of a monster or a player: the game's name entry stops at 50 UTF-16 units, which are never fewer than code points, and
// refuses control characters.
void RequireFittingName(const std::optional<std::string>& name);
// Rejects with 400 a text of more than that many bytes. Every text that is kept has a limit, with room above what the
// game sends, so that no caller can make an account, or its stored answers, large.
void RequireAtMost(const std::optional<std::string>& text, std::size_t bytes, const char* reason);

template <typename Record>
const Record& Known(const Record* record) {
  Require(record != nullptr, "unknown id");
  return *record;
}

// The request's envelope, less its payload.
struct Envelope {
  Ticks timestamp = 0;
  std::string hash;
  int clientVersion = 0;
  std::string clientPlatform;
  std::optional<std::string> deviceId, deviceInstanceId, language, sandbox;
};
BOOST_DESCRIBE_STRUCT(Envelope, (),
                      (timestamp, hash, clientVersion, clientPlatform, deviceId, deviceInstanceId, language, sandbox))

struct Call {
  const Content& content;
  const Settings& settings;
  Storage& storage;
  std::mt19937_64& random;
  // For what the machine's owner should hear of. Never give it an account's whole id.
  const std::function<void(const std::string&)>& log;
  const Envelope& envelope;
  Ticks now;
  // The same for every send of one call; empty when the call is not protected against resends.
  std::string requestId;
  // The caller's; see EndpointKind for when it is filled.
  Account account;
};

enum class EndpointKind {
  General,         // needs no account, and gets none
  Login,           // the handler finds or makes the account
  Plain,           // for a known account, from the installation that fetched it last
  WithCurrencies,  // likewise, and the account's totals are added to every answer
};

struct Endpoint {
  // A payload that was read, ready to be applied once the envelope has passed its checks.
  struct Action {
    std::string payloadText;
    std::function<Payload(Call&)> apply;
  };

  // A request is an int, or a described record whose ToString gives its hash text.
  template <typename Request>
  Endpoint(std::string_view path, EndpointKind kind, Payload (*handler)(Call&, Request))
      : path(path), kind(kind), read([handler](const Json& envelope) -> Action {
          auto request = ReadMember<std::remove_cvref_t<Request>>(envelope, "theObject");
          std::string text = protocol::ElementText(request);
          return {std::move(text),
                  [handler, request = std::move(request)](Call& call) { return handler(call, request); }};
        }) {}

  std::string_view path;
  EndpointKind kind;
  std::function<Action(const Json& envelope)> read;
};

// The answer that is only a result word.
Payload Word(const char* word);
inline Payload Ok() { return Word("ok"); }

// An owned monster as a call makes it. Rejects a name that is too long.
OwnedMonster NewMonster(const Call& call, const Monster& species, const std::optional<std::string>& name);

std::vector<Endpoint> GeneralEndpoints();
std::vector<Endpoint> AccountEndpoints();
std::vector<Endpoint> MonsterEndpoints();
std::vector<Endpoint> ItemEndpoints();
std::vector<Endpoint> PurchaseEndpoints();

const std::vector<Endpoint>& AllEndpoints();
// By a path such as "User/BuyItem".
const Endpoint* FindEndpoint(std::string_view path);

}  // namespace fk::server
