// fendrake-load: calls a running backend from many clients at once, and says how fast it answered.
//
//   fendrake-load --address ADDRESS [--secret-file FILE] [--bearer] [--clients N] [--seconds S] [--pause MS]
//                 [--flood N [--flood-call CALL]] CALL
//
// ADDRESS is what fendrake-server prints, "http://127.0.0.1:PORT" or "unix:PATH". CALL is general
// (General/GetGeneralData as at a new player's first start, which gets every list), general-held (the same as the game
// usually sends it, with the versions of the lists that it holds), add (User/AddUserCurrencies, a write) or tiles
// (GET /tiles/...). Each client has an account of its own and makes one call at a time, each on a connection of its
// own, as the game does, waiting MS milliseconds between them. With --flood, N more clients, each with an account of
// its own, make their calls back to back beside them, and only the figures of the first are given. On a port the
// calls are signed with the secret in FILE; with --bearer they carry it as "Authorization: Bearer SECRET" instead, as
// backends took it before they took signatures. The accounts are made before the clock starts, and if one cannot be,
// the load ends at once with a message and exit status 1. It stops after S seconds, and prints one line of JSON.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>
#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "protocol/backend_address.h"
#include "protocol/backend_secret.h"
#include "protocol/call_signature.h"
#include "protocol/envelope.h"

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxCallsEach = 1'000'000;

struct Target {
  fk::protocol::BackendAddress address;
  std::string secret;
  bool bearer = false;
};

struct Answer {
  int status = 0;
  std::string body;
};

constexpr const char* kLists[] = {"monsters", "abilities",   "otherItems",  "items",
                                  "recipes",  "storeOffers", "dailyOffers", "challenges"};
// The answer's member that gives a list's version, in the order of kLists; the daily offers come every time.
constexpr const char* kVersionMembers[] = {"monstersInfo", "abilitiesInfo",   "otherItemsInfo", "itemDrinksInfo",
                                           "recipesInfo",  "storeOffersInfo", nullptr,          "challengesVersion"};
using Versions = std::array<int, std::size(kLists)>;

fk::protocol::Ticks Now() { return fk::protocol::ToTicks(std::chrono::system_clock::now()); }

Answer Send(const Target& target, const std::string& method, const std::string& path, const std::string& body,
            const std::string& requestId) {
  asio::io_context io;
  asio::generic::stream_protocol::socket socket(io);
  boost::system::error_code error;
  std::string host = "localhost";
  if (target.address.IsSocket()) {
    socket.connect(asio::local::stream_protocol::endpoint(target.address.socket.string()), error);
  } else {
    host = target.address.baseUrl.substr(target.address.baseUrl.find("://") + 3);
    const int port = std::stoi(host.substr(host.find(':') + 1));
    socket.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<std::uint16_t>(port)),
                   error);
  }
  if (error) return {};
  http::request<http::string_body> request;
  request.method_string(method);
  request.target(path);
  request.set(http::field::host, host);
  request.set(http::field::content_type, "application/json");
  request.set(fk::protocol::kRequestIdHeader, requestId);
  if (!target.address.IsSocket() && method == "POST" && !target.secret.empty()) {
    if (target.bearer) {
      request.set(fk::protocol::kSecretHeader, fmt::format("{}{}", fk::protocol::kSecretScheme, target.secret));
    } else {
      const fk::protocol::Ticks time = Now();
      request.set(fk::protocol::kCallTimeHeader, std::to_string(time));
      request.set(fk::protocol::kCallSignatureHeader,
                  fk::protocol::SignCall(target.secret, {method, path, requestId, time, body}));
    }
  }
  request.body() = body;
  request.prepare_payload();
  http::write(socket, request, error);
  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 << 20);
  if (!error) http::read(socket, buffer, parser, error);
  if (error) return {};
  return {static_cast<int>(parser.get().result_int()), parser.get().body()};
}

nlohmann::json Envelope(const std::string& deviceId, const nlohmann::json& object, const std::string& text) {
  const fk::protocol::Ticks time = Now();
  nlohmann::json envelope = {
      {"theObject", object},
      {"timestamp", time},
      {"hash", fk::protocol::Hash(fk::protocol::RequestText(deviceId.empty() ? std::nullopt : std::optional(deviceId),
                                                            fk::protocol::kClientVersion, "Android", time, text, {}))},
      {"clientVersion", fk::protocol::kClientVersion},
      {"clientPlatform", "Android"}};
  if (!deviceId.empty()) envelope["deviceId"] = deviceId;
  return envelope;
}

std::string Path(std::string_view endpoint) {
  return fmt::format("/api/v{}/{}", fk::protocol::kClientVersion, endpoint);
}

// A new account's id.
std::string NewAccount(const Target& target, int client) {
  const Answer answer = Send(target, "POST", Path("User/GetUserData"),
                             Envelope("", nlohmann::json::object(), ",,,,,").dump(), fmt::format("account {}", client));
  if (answer.status != 200) throw std::runtime_error(fmt::format("no account could be made: {}", answer.status));
  return nlohmann::json::parse(answer.body)["theObject"]["userInfo"]["deviceId"];
}

Answer GeneralData(const Target& target, const std::string& deviceId, const Versions& versions,
                   const std::string& requestId) {
  nlohmann::json object = {{"prevUserDataUpdateTimestamp", -1}, {"localTimeToUTCTimeDelta", 0}};
  std::vector<int> hashed;
  for (std::size_t list = 0; list < versions.size(); ++list) {
    object[fmt::format("{}Version", kLists[list])] = versions[list];
    if (kVersionMembers[list]) hashed.push_back(versions[list]);
  }
  return Send(target, "POST", Path("General/GetGeneralData"),
              Envelope(deviceId, object, fmt::format("{}", fmt::join(hashed, ","))).dump(), requestId);
}

// The versions of the lists that the backend serves, as a game holds them once it has fetched them.
Versions HeldVersions(const Target& target) {
  const Answer answer = GeneralData(target, "", {}, "versions");
  if (answer.status != 200) throw std::runtime_error(fmt::format("the lists could not be fetched: {}", answer.status));
  const nlohmann::json object = nlohmann::json::parse(answer.body)["theObject"];
  Versions versions{};
  for (std::size_t list = 0; list < versions.size(); ++list) {
    if (!kVersionMembers[list]) continue;
    const nlohmann::json& member = object.at(kVersionMembers[list]);
    versions[list] = member.is_object() ? member.at("version").get<int>() : member.get<int>();
  }
  return versions;
}

// One call of the kind asked for; its status, 0 if it was not answered.
int Call(const Target& target, const std::string& kind, const Versions& held, const std::string& deviceId, int client,
         std::size_t call) {
  const std::string requestId = fmt::format("{}-{}-{}", client, call, Now());
  if (kind == "tiles") {
    return Send(target, "GET", fmt::format("/tiles/16/{}/{}.png", 37000 + call % 1000, 20800 + client), "", requestId)
        .status;
  }
  if (kind == "add") {
    const nlohmann::json object = {{"currency1", 1}, {"currency2", 0}, {"message", "add"}};
    return Send(target, "POST", Path("User/AddUserCurrencies"), Envelope(deviceId, object, "1,0,add").dump(), requestId)
        .status;
  }
  return GeneralData(target, deviceId, kind == "general-held" ? held : Versions{}, requestId).status;
}

}  // namespace

int main(int argc, char** argv) try {
  std::string address;
  std::string secretFile;
  std::string kind;
  std::string floodKind;
  Target target;
  int clients = 1;
  int flooders = 0;
  double seconds = 5;
  int pause = 0;
  const std::vector<std::string> kinds = {"general", "general-held", "add", "tiles"};
  CLI::App app("Calls a running backend from many clients at once", "fendrake-load");
  app.add_option("--address", address, "What fendrake-server prints after \"listening on\"")->required();
  app.add_option("--secret-file", secretFile, "The data folder's backend.secret, for a port");
  app.add_flag("--bearer", target.bearer, "Send the secret itself, as older backends took it");
  app.add_option("--clients", clients)->check(CLI::Range(1, 4096));
  app.add_option("--seconds", seconds)->check(CLI::Range(0.1, 600.0));
  app.add_option("--pause", pause, "Milliseconds between a client's calls")->check(CLI::Range(0, 60'000));
  app.add_option("--flood", flooders, "Clients that call back to back beside them, unmeasured")
      ->check(CLI::Range(0, 4096));
  app.add_option("--flood-call", floodKind, "What the flood calls; the same as CALL by default")
      ->check(CLI::IsMember(kinds));
  app.add_option("call", kind, "general, general-held, add or tiles")->required()->check(CLI::IsMember(kinds));
  CLI11_PARSE(app, argc, argv);
  if (floodKind.empty()) floodKind = kind;
  target.address = fk::protocol::ParseBackendAddress(address).value();
  if (!secretFile.empty()) target.secret = fk::protocol::ReadSecretFile(secretFile);

  const int everyone = clients + flooders;
  const auto kindOf = [&](int client) -> const std::string& { return client < clients ? kind : floodKind; };
  const Versions held = kind == "general-held" || floodKind == "general-held" ? HeldVersions(target) : Versions{};
  std::vector<std::string> accounts;
  for (int client = 0; client < everyone; ++client) {
    accounts.push_back(kindOf(client) == "tiles" ? "" : NewAccount(target, client));
  }
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> failed = 0;
  std::atomic<int> refused = 0;
  std::atomic<int> floodCalls = 0;
  std::atomic<int> floodFailed = 0;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  {
    std::vector<std::jthread> threads;
    for (int client = 0; client < everyone; ++client) {
      threads.emplace_back([&, client] {
        const bool measured = client < clients;
        for (std::size_t call = 0; call < kMaxCallsEach && Clock::now() < end; ++call) {
          const Clock::time_point sent = Clock::now();
          const int status = Call(target, kindOf(client), held, accounts[client], client, call);
          if (!measured) {
            ++floodCalls;
            floodFailed += status != 200;
            continue;
          }
          failed += status != 200;
          refused += status == 503;
          latencies[client].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          if (pause > 0) std::this_thread::sleep_until(std::min(end, Clock::now() + std::chrono::milliseconds(pause)));
        }
      });
    }
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
  std::ranges::sort(all);
  const auto at = [&](double share) {
    return all.empty() ? 0 : all[static_cast<std::size_t>(share * (all.size() - 1))];
  };
  nlohmann::json figures = {{"call", kind},
                            {"clients", clients},
                            {"calls", all.size()},
                            {"failed", failed.load()},
                            {"refused", refused.load()},
                            {"calls_per_second", all.size() / elapsed},
                            {"median_ms", at(0.5)},
                            {"p99_ms", at(0.99)}};
  if (pause > 0) figures["pause_ms"] = pause;
  if (flooders > 0) {
    figures["flood"] = {{"call", floodKind},
                        {"clients", flooders},
                        {"calls_per_second", floodCalls / elapsed},
                        {"failed", floodFailed.load()}};
  }
  fmt::print("{}\n", figures.dump());
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-load: {}\n", error.what());
  return EXIT_FAILURE;
}
