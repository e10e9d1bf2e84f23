/*
 * Times one signed HTTP call to the real backend, once with 10 accounts and once with 10,000,
 * beside two floors: a bare SQLite commit and a request to a server that answers with a constant.
 * MeasureServer sets up all four, takes one sample of each a round and returns the medians. Both
 * kinds of request go through TimePost, so they carry the same client costs. The accounts, the
 * signatures and the backend's clock share one fixed time, so no call can look early or late.
 */
#include "bench/server_figures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "protocol/call_signature.h"
#include "protocol/envelope.h"
#include "server/backend.h"
#include "server/content.h"
#include "server/storage.h"

namespace fk::server {
namespace {

namespace fs = std::filesystem;

// Each of the four figures gets this many samples.
constexpr int kRounds = 400;
constexpr Ticks kNow = protocol::kUnixEpochTicks;

template <typename Work>
double Milliseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. It needs at least one sample; of
// 400 it returns the one at index 200, the upper of the two middle ones.
double Median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

// Signed as the game signs a call to a backend on a port, at the backend's time.
double TimePost(int port, const std::string& body, int round, const std::string& secret = "") {
  // The path is part of what is signed, so the same constant serves for the signature and for the
  // request.
  constexpr char kPath[] = "/api/v23/User/AddUserCurrencies";
  // A new client for each call connects on its first request, so the time to connect is part of
  // the figure. Hashing and signing are done before the timer starts.
  httplib::Client client("127.0.0.1", port);
  client.set_tcp_nodelay(true);
  // Each round has its own request id, so a backend does not see a call as a resend of an earlier
  // one. The two backends can share ids because their data folders are separate.
  const std::string requestId = protocol::Hash(std::to_string(round));
  const httplib::Headers headers{
      {protocol::kRequestIdHeader, requestId},
      {protocol::kCallTimeHeader, std::to_string(kNow)},
      {protocol::kCallSignatureHeader, protocol::SignCall(secret, {"POST", kPath, requestId, kNow, body})}};
  return Milliseconds([&] {
    const auto result = client.Post(kPath, headers, body, "application/json");
    // The bare server sends the same "ok" text, so this check holds and costs alike for both. A
    // failed call throws instead of leaving a misleadingly quick sample.
    if (!result || result->status != 200 || result->body.find("\"ok\"") == std::string::npos) {
      throw std::runtime_error("A call of the server benchmark failed");
    }
  });
}

// The port is bound before the thread starts, so it is known at once, and the constructor returns
// only when the server is running, so the first sample does not race with the start.
class BareServer {
 public:
  BareServer() {
    server_.set_tcp_nodelay(true).Post(".*", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("\"ok\"", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("The server benchmark found no free port");
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~BareServer() { server_.stop(); }

  int port() const { return port_; }

 private:
  // Members are destroyed in reverse order, so the thread is joined while the server still exists.
  // The destructor has stopped the server by then, which lets the listening call return and the
  // join finish.
  httplib::Server server_;
  int port_ = 0;
  std::jthread thread_;
};

class PopulatedBackend {
 public:
  PopulatedBackend(const fs::path& contentFolder, const fs::path& dataFolder, int accounts)
      : backend_({.dataFolder = dataFolder, .contentFolder = contentFolder, .port = 0, .clock = [] { return kNow; }}) {
    const Content content = Content::Load(contentFolder);
    Storage storage(dataFolder);
    // One transaction for all accounts means one commit instead of 10,000. It is committed before
    // the backend starts, so the backend serves a full table from its first call.
    auto transaction = storage.Begin();
    for (; accounts > 0; --accounts) {
      const Account account = Account::Create(content, "Europe", kNow);
      storage.Save(account);
      deviceIds_.push_back(account.info.deviceId);
    }
    transaction.Commit();
    backend_.Start();
  }

  // Each round calls for another account, spread over the whole table.
  double TimeCall(int round) {
    // The factor shares no divisor with 10 or 10,000, so an account comes round again only after
    // all the others: of 10,000, rounds 1 and 2 take 7919 and 5838.
    const std::string& deviceId = deviceIds_[round * 7919 % deviceIds_.size()];
    // The hashed text and the envelope must describe the same call: "1,0,add" repeats the two
    // amounts and the message below.
    const std::string text = protocol::RequestText(deviceId, protocol::kClientVersion, "Android", kNow, "1,0,add", {});
    const Json envelope = {{"theObject", {{"currency1", 1}, {"currency2", 0}, {"message", "add"}}},
                           {"timestamp", kNow},
                           {"hash", protocol::Hash(text)},
                           {"deviceId", deviceId},
                           {"clientVersion", protocol::kClientVersion},
                           {"clientPlatform", "Android"}};
    return TimePost(backend_.port(), envelope.dump(), round, backend_.secret());
  }

 private:
  Backend backend_;
  std::vector<std::string> deviceIds_;
};

}  // namespace

ServerFigures MeasureServer(const fs::path& contentFolder, const fs::path& scratchFolder) {
  PopulatedBackend small(contentFolder, scratchFolder / "small", 10);
  PopulatedBackend large(contentFolder, scratchFolder / "large", 10'000);
  const BareServer bareServer;
  Database bareDatabase(scratchFolder / "bare.sqlite");
  bareDatabase.EnableDurableWrites();
  bareDatabase.RunScript("CREATE TABLE counter (value INTEGER); INSERT INTO counter VALUES (0)");

  // Taken in turns, so that whatever else the machine does weighs on all four alike.
  std::array<std::vector<double>, 4> samples;
  for (int round = 0; round < kRounds; ++round) {
    // Outside an explicit transaction each statement commits by itself, so each sample holds one
    // whole durable commit.
    samples[0].push_back(Milliseconds([&] { bareDatabase.Run("UPDATE counter SET value = value + 1"); }));
    samples[1].push_back(TimePost(bareServer.port(), "{}", round));
    samples[2].push_back(small.TimeCall(round));
    samples[3].push_back(large.TimeCall(round));
  }
  // Filled by position, so the order of the samples must stay that of the members of
  // ServerFigures.
  return {Median(samples[0]), Median(samples[1]), Median(samples[2]), Median(samples[3])};
}

}  // namespace fk::server
