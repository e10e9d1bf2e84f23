// fendrake-load: calls a running backend from many clients at once, and says how fast it answered.
//
//   fendrake-load --address ADDRESS [--secret-file FILE] [--bearer] [--clients N] [--seconds S] CALL
//
// ADDRESS is what fendrake-server prints, "http://127.0.0.1:PORT" or "unix:PATH". CALL is general
// (General/GetGeneralData), add (User/AddUserCurrencies, a write) or tiles (GET /tiles/...). Each client has an account
// of its own and makes one call at a time, each on a connection of its own, as the game does. On a port the calls are
// signed with the secret in FILE; with --bearer they carry it as "Authorization: Bearer SECRET" instead, as backends
// took it before they took signatures. It stops after S seconds, and prints one line of JSON.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fmt/format.h>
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

// One call of the kind asked for; whether it was answered as it should be.
bool Call(const Target& target, const std::string& kind, const std::string& deviceId, int client, std::size_t call) {
  const std::string requestId = fmt::format("{}-{}-{}", client, call, Now());
  if (kind == "tiles") {
    return Send(target, "GET", fmt::format("/tiles/16/{}/{}.png", 37000 + call % 1000, 20800 + client), "", requestId)
               .status == 200;
  }
  if (kind == "add") {
    const nlohmann::json object = {{"currency1", 1}, {"currency2", 0}, {"message", "add"}};
    return Send(target, "POST", Path("User/AddUserCurrencies"), Envelope(deviceId, object, "1,0,add").dump(), requestId)
               .status == 200;
  }
  nlohmann::json object = {{"prevUserDataUpdateTimestamp", -1}, {"localTimeToUTCTimeDelta", 0}};
  for (const char* list :
       {"monsters", "abilities", "otherItems", "items", "recipes", "storeOffers", "dailyOffers", "challenges"}) {
    object[fmt::format("{}Version", list)] = 0;
  }
  return Send(target, "POST", Path("General/GetGeneralData"), Envelope(deviceId, object, "0,0,0,0,0,0,0").dump(),
              requestId)
             .status == 200;
}

}  // namespace

int main(int argc, char** argv) try {
  std::string address;
  std::string secretFile;
  std::string kind;
  Target target;
  int clients = 1;
  double seconds = 5;
  CLI::App app("Calls a running backend from many clients at once", "fendrake-load");
  app.add_option("--address", address, "What fendrake-server prints after \"listening on\"")->required();
  app.add_option("--secret-file", secretFile, "The data folder's backend.secret, for a port");
  app.add_flag("--bearer", target.bearer, "Send the secret itself, as older backends took it");
  app.add_option("--clients", clients)->check(CLI::Range(1, 1024));
  app.add_option("--seconds", seconds)->check(CLI::Range(0.1, 600.0));
  app.add_option("call", kind, "general, add or tiles")->required()->check(CLI::IsMember({"general", "add", "tiles"}));
  CLI11_PARSE(app, argc, argv);
  target.address = fk::protocol::ParseBackendAddress(address).value();
  if (!secretFile.empty()) target.secret = fk::protocol::ReadSecretFile(secretFile);

  std::vector<std::string> accounts;
  for (int client = 0; client < clients; ++client) {
    accounts.push_back(kind == "tiles" ? "" : NewAccount(target, client));
  }
  std::vector<std::vector<double>> latencies(clients);
  std::atomic<int> failed = 0;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  {
    std::vector<std::jthread> threads;
    for (int client = 0; client < clients; ++client) {
      threads.emplace_back([&, client] {
        for (std::size_t call = 0; call < kMaxCallsEach && Clock::now() < end; ++call) {
          const Clock::time_point sent = Clock::now();
          if (!Call(target, kind, accounts[client], client, call)) ++failed;
          latencies[client].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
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
  fmt::print("{}\n", nlohmann::json{{"call", kind},
                                    {"clients", clients},
                                    {"calls", all.size()},
                                    {"failed", failed.load()},
                                    {"calls_per_second", all.size() / elapsed},
                                    {"median_ms", at(0.5)},
                                    {"p99_ms", at(0.99)}}
                         .dump());
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-load: {}\n", error.what());
  return EXIT_FAILURE;
}
