/*
 * Builds the calls that the server tests make, sends them over HTTP to a backend, and sets that
 * backend up in a temporary folder. A call starts as a Sent, Player::Envelope adds the time, the
 * device and the hash, and Player::Request carries it over a fresh connection, on TCP or a Unix
 * socket. The Reply keeps the raw body and parses it when asked. Fetch has to come before calls
 * that need an account, since it stores the device id that later envelopes carry. The fixture
 * keeps its options between restarts, so a test edits a file or an option and calls Restart to see
 * the effect.
 */
#include "tests/server/server_test.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "protocol/call_signature.h"
#include "protocol/envelope.h"

namespace fk::server {
namespace {

// The order of the names is the order in the hash text, and an absent member still leaves its
// comma: monster 1 with luck 5 gives "1,,,,5,,,,,," for the eleven names of MonsterUpdate.
std::string Fields(const Json& object, std::initializer_list<const char*> names) {
  std::vector<std::string> fields;
  for (const char* name : names) {
    const Json value = object.value(name, Json(""));
    fields.push_back(value.is_string() ? value.get<std::string>() : value.dump());
  }
  return fmt::to_string(fmt::join(fields, ","));
}

}  // namespace

Sent AddCurrencies(int coins, int mutagens) {
  return {"User/AddUserCurrencies",
          {{"currency1", coins}, {"currency2", mutagens}, {"message", "add"}},
          fmt::format("{},{},add", coins, mutagens)};
}

Sent Buy(const std::string& type, int id, const std::string& parameter) {
  Sent sent{"User/BuyItem", {{"type", type}, {"id", id}, {"quantity", 1}}, fmt::format("{},{},1", type, id)};
  // The parameter goes into the object alone; the hash text stays type, id and quantity with or
  // without it.
  if (!parameter.empty()) sent.object["paramStr"] = parameter;
  return sent;
}

Sent Number(const std::string& endpoint, int value) { return {endpoint, value, std::to_string(value)}; }

Sent UserDataRequest(const std::string& endpoint, const Json& members) {
  return {endpoint, members,
          Fields(members, {"facebookId", "email", "email2", "displayName", "googlePlayId", "gameCenterId"})};
}

Sent MonsterUpdate(int monsterId, Json changes) {
  changes["monsterId"] = monsterId;
  return {"User/UpdateUserOwnedMonster", changes,
          Fields(changes, {"monsterId", "addExperience", "attack", "defence", "luck", "displayName", "ability1",
                           "ability2", "ability3", "companionId", "currentHealth"})};
}

Sent GeneralData(int version, Ticks stamp, Ticks zoneOffset) {
  Json object = {{"prevUserDataUpdateTimestamp", stamp}, {"localTimeToUTCTimeDelta", zoneOffset}};
  for (const std::string list :
       {"monsters", "abilities", "otherItems", "items", "recipes", "storeOffers", "dailyOffers", "challenges"}) {
    object[list + "Version"] = version;
  }
  // The text repeats the version seven times though the object holds eight, and neither the stamp
  // nor the zone offset is part of it.
  return {"General/GetGeneralData", object, fmt::format("{0},{0},{0},{0},{0},{0},{0}", version)};
}

// Recomputes the hash from the reply's own two times and the payload text that the test expects,
// so a wrong payload text fails as surely as a wrong hash.
bool Reply::Hashes(const std::string& payloadText) const {
  const Json envelope = Envelope();
  return envelope.at("hash") ==
         protocol::Hash(fmt::format("{},{},{}", Stamp(), envelope.at("timestamp").get<Ticks>(), payloadText));
}

Json Player::Envelope(const Sent& sent) const {
  // Read once, because the hash must cover the very time that is sent as the timestamp.
  const Ticks time = clock();
  Json envelope = {{"theObject", sent.object},
                   {"timestamp", time},
                   {"hash", protocol::Hash(fmt::format("{},23,Android,{},{},,Unknown", deviceId, time, sent.text))},
                   {"clientVersion", 23},
                   {"clientPlatform", "Android"},
                   {"deviceInstanceId", installation},
                   {"sandbox", "Unknown"}};
  if (!deviceId.empty()) envelope["deviceId"] = deviceId;
  return envelope;
}

Reply Player::Request(const std::string& method, const std::string& path, const std::string& body,
                      const std::string& requestId) const {
  namespace asio = boost::asio;
  namespace http = boost::beast::http;
  asio::io_context io;
  asio::generic::stream_protocol::socket connection(io);
  boost::system::error_code error;
  if (socket.empty()) {
    connection.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
  } else {
    // A long path is reached through its folder, as the game reaches it.
    const int folder = ::open(socket.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A Unix socket address has room for only about a hundred bytes of path, while this one stays
    // short however deep the folder lies. The descriptor must stay open until the connect is done.
    // The name hides the parameter in this block only; the request's target is still the
    // parameter.
    const std::string path = fmt::format("/proc/self/fd/{}/{}", folder, socket.filename().string());
    connection.connect(asio::local::stream_protocol::endpoint(path), error);
    ::close(folder);
  }
  if (error) return {};

  http::request<http::string_body> request;
  request.method_string(method);
  request.target(path);
  request.set(http::field::host, socket.empty() ? fmt::format("127.0.0.1:{}", port) : "localhost");
  request.set(http::field::content_type, "application/json");
  if (!requestId.empty()) request.set(protocol::kRequestIdHeader, requestId);
  // As the game signs its calls on a port.
  std::string signature;
  if (socket.empty() && !secret.empty() && method != "GET" && method != "HEAD") {
    // The signed time must be the one in the header, so it too is read once. A player without a
    // trueClock signs with its envelope clock.
    const Ticks time = (trueClock ? trueClock : clock)();
    signature = protocol::SignCall(secret, {method, path, requestId, time, body});
    request.set(protocol::kCallTimeHeader, std::to_string(time));
    request.set(protocol::kCallSignatureHeader, signature);
  }
  request.body() = body;
  // Sets the content length from the body, so it has to follow the body.
  request.prepare_payload();
  http::write(connection, request, error);

  boost::beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Beast's default limit for a response is 8 MB; this raises it to 1 GiB.
  parser.body_limit(std::uint64_t{1} << 30);
  http::read(connection, buffer, parser, error);
  if (error) return {};
  Reply reply{static_cast<int>(parser.get().result_int()), parser.get().body()};
  // The answer's signature covers the call's signature, so an answer to another call does not
  // match. An unsigned call leaves this false.
  reply.signedByBackend =
      !signature.empty() && protocol::SameSignature(parser.get()[protocol::kAnswerSignatureHeader],
                                                    protocol::SignAnswer(secret, reply.status, signature, reply.body));
  return reply;
}

Reply Player::Send(const Sent& sent, const std::string& requestId) const {
  return Request("POST", "/api/v23/" + sent.endpoint, Envelope(sent).dump(), requestId);
}

Json Player::Fetch(const Json& members) {
  Json data = Send(UserDataRequest("User/GetUserData", members)).Object();
  deviceId = data["userInfo"]["deviceId"];
  return data;
}

// Item types count from 1, so type 2 reads index 1, the cookies; a type outside 1 to 3 throws. An
// item that is not listed counts as 0.
int Player::Count(int itemType, int itemId) {
  constexpr std::array kLists{"userOwnedItemIngredients", "userOwnedItemCookies", "userOwnedItemDrinks"};
  const Json data = Fetch();
  for (const Json& item : data.at(kLists.at(itemType - 1))) {
    if (item.at("itemId") == itemId) return item.at("count");
  }
  return 0;
}

ServerTest::ServerTest(bool onSocket) {
  std::string pattern = std::filesystem::temp_directory_path() / "fendrake-server-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder = pattern;
  options = {.dataFolder = folder / "data", .contentFolder = folder / "content", .seed = 1};
  if (!onSocket) options.port = 0;
  options.clock = [this] { return now.load(); };
  options.log = [this](const std::string& line) {
    const std::scoped_lock lock(logMutex);
    log += line + '\n';
  };
  // Without the recursive option this copies the files of the folder, not its subfolders.
  std::filesystem::copy(FENDRAKE_SOURCE_DIR "/content", options.contentFolder);
  Restart();
}

ServerTest::~ServerTest() {
  // Ends the backend before its folder goes, and while the log and its mutex, which its callbacks
  // use, still exist.
  backend.reset();
  std::filesystem::remove_all(folder);
}

void ServerTest::Restart() {
  // The old backend must let go of the data folder before the new one opens it.
  backend.reset();
  backend = std::make_unique<Backend>(options);
  backend->Start();
  // Turns the 0 that asks for a free port into the number received, so that players made earlier
  // still reach the backend after the next restart.
  if (options.port) options.port = backend->port();
  content = Content::Load(options.contentFolder);
}

Player ServerTest::Stranger() {
  return {.port = backend->port(),
          .socket = options.port ? std::filesystem::path() : backend->socketFile(),
          .clock = options.clock,
          .trueClock = [this] { return now + ++signatures; },
          .secret = backend->secret()};
}

Player ServerTest::NewPlayer() {
  Player player = Stranger();
  player.Fetch();
  EXPECT_EQ(player.Do({"User/AddFirstUserOwnedMonster", {{"Item1", 1}, {"Item2", "Tim"}}, "(1, Tim)"}), "ok");
  return player;
}

// Starts from the source pack and not from the edited copy, so edits do not add up and an empty
// edit restores the file. A file that the pack lacks reaches the edit as null.
void ServerTest::EditContent(const std::string& file, const std::function<void(Json&)>& edit) {
  std::ifstream original(FENDRAKE_SOURCE_DIR "/content/" + file);
  Json json = original ? Json::parse(original) : Json();
  edit(json);
  std::ofstream(options.contentFolder / file) << json;
}

std::string ServerTest::StartError() try {
  Restart();
  return "";
} catch (const std::runtime_error& error) {
  return error.what();
}

}  // namespace fk::server
