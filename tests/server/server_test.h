#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "server/backend.h"
#include "server/content.h"

namespace fk::server {

// A payload with its hash text, which the tests spell out so that they share no code for it with the backend.
struct Sent {
  std::string endpoint;
  Json object;
  std::string text;
};

Sent AddCurrencies(int coins, int mutagens);
Sent Buy(const std::string& type, int id, const std::string& parameter = "");
Sent Number(const std::string& endpoint, int value);
Sent UserDataRequest(const std::string& endpoint, const Json& members = Json::object());
Sent MonsterUpdate(int monsterId, Json changes);
// With every list's version the same.
Sent GeneralData(int version, Ticks stamp, Ticks zoneOffset = 0);

struct Reply {
  // 0 when the transfer failed.
  int status = 0;
  std::string body;
  // Of a signed call: whether the answer bore the backend's signature of itself and of the call.
  bool signedByBackend = false;

  Json Envelope() const { return Json::parse(body); }
  Json Object() const { return Envelope().at("theObject"); }
  Ticks Stamp() const { return Envelope().at("prevUpdateTimestamp"); }
  // The result word, or the status if it is not 200.
  std::string Word() const {
    return status == 200 ? Object().at("message").get<std::string>() : std::to_string(status);
  }
  bool Hashes(const std::string& payloadText) const;
};

// One installation of the game, as the backend sees it over HTTP.
struct Player {
  Json Envelope(const Sent& sent) const;
  Reply Request(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& requestId = "") const;
  Reply Send(const Sent& sent, const std::string& requestId = "") const;
  std::string Do(const Sent& sent) const { return Send(sent).Word(); }

  // Fetches the user data and adopts its account.
  Json Fetch(const Json& members = Json::object());
  int Coins() { return Fetch()["userCurrencies"]["currency1"]; }
  int Count(int itemType, int itemId);

  // A port, or else the socket.
  int port = 0;
  std::filesystem::path socket;
  // For the envelope; and for the signature, as the game signs with the machine's true time.
  std::function<Ticks()> clock;
  std::function<Ticks()> trueClock;
  // The backend's, which signs every call on a port; a stranger to the machine has none.
  std::string secret;
  std::string deviceId;
  std::string installation = "first";
};

// A backend on a free port, with a clock that stands still and its own copy of the real content pack. With
// `onSocket` it listens on its socket instead.
class ServerTest : public testing::Test {
 protected:
  explicit ServerTest(bool onSocket = false);
  ~ServerTest() override;

  // On the same data folder.
  void Restart();
  // A new installation of the game, with the secret.
  Player Stranger();
  // With an account, which owns monster 1.
  Player NewPlayer();
  void EditContent(const std::string& file, const std::function<void(Json&)>& edit);
  // The message with which the backend declines to start; empty if it does start.
  std::string StartError();

  // Noon, UTC.
  std::atomic<Ticks> now = 739'000 * protocol::kTicksPerDay + 12 * protocol::kTicksPerHour;
  // The players sign with `now` and the count of their signatures in ticks: like the machine's true time, with which
  // the game signs, it never stands still, so no two sends are the same bytes.
  mutable std::atomic<Ticks> signatures = 0;
  std::filesystem::path folder;
  BackendOptions options;
  Content content;
  std::unique_ptr<Backend> backend;

  std::mutex logMutex;
  std::string log;
};

}  // namespace fk::server
