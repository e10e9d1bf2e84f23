#include "tests/server/server_test.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <httplib.h>

#include "protocol/envelope.h"

namespace fk::server {
namespace {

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
  return {"General/GetGeneralData", object, fmt::format("{0},{0},{0},{0},{0},{0},{0}", version)};
}

bool Reply::Hashes(const std::string& payloadText) const {
  const Json envelope = Envelope();
  return envelope.at("hash") ==
         protocol::Hash(fmt::format("{},{},{}", Stamp(), envelope.at("timestamp").get<Ticks>(), payloadText));
}

Json Player::Envelope(const Sent& sent) const {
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
  httplib::Request request;
  request.method = method;
  request.path = path;
  request.body = body;
  request.set_header("Content-Type", "application/json");
  if (!requestId.empty()) request.set_header("X-Request-Id", requestId);
  if (!secret.empty()) request.set_header("Authorization", "Bearer " + secret);
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(std::chrono::minutes(1));
  const auto result = client.send(request);
  return result ? Reply{result->status, result->body} : Reply{};
}

Reply Player::Send(const Sent& sent, const std::string& requestId) const {
  return Request("POST", "/api/v23/" + sent.endpoint, Envelope(sent).dump(), requestId);
}

Json Player::Fetch(const Json& members) {
  Json data = Send(UserDataRequest("User/GetUserData", members)).Object();
  deviceId = data["userInfo"]["deviceId"];
  return data;
}

int Player::Count(int itemType, int itemId) {
  constexpr std::array kLists{"userOwnedItemIngredients", "userOwnedItemCookies", "userOwnedItemDrinks"};
  const Json data = Fetch();
  for (const Json& item : data.at(kLists.at(itemType - 1))) {
    if (item.at("itemId") == itemId) return item.at("count");
  }
  return 0;
}

ServerTest::ServerTest() {
  std::string pattern = std::filesystem::temp_directory_path() / "fendrake-server-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder = pattern;
  options = {.dataFolder = folder / "data", .contentFolder = folder / "content", .seed = 1};
  options.clock = [this] { return now.load(); };
  options.log = [this](const std::string& line) {
    const std::scoped_lock lock(logMutex);
    log += line + '\n';
  };
  std::filesystem::copy(FENDRAKE_SOURCE_DIR "/content", options.contentFolder);
  Restart();
}

ServerTest::~ServerTest() {
  backend.reset();
  std::filesystem::remove_all(folder);
}

void ServerTest::Restart() {
  backend.reset();
  backend = std::make_unique<Backend>(options);
  backend->Start();
  options.port = backend->port();
  content = Content::Load(options.contentFolder);
}

Player ServerTest::Stranger() { return {options.port, options.clock, backend->secret()}; }

Player ServerTest::NewPlayer() {
  Player player = Stranger();
  player.Fetch();
  EXPECT_EQ(player.Do({"User/AddFirstUserOwnedMonster", {{"Item1", 1}, {"Item2", "Tim"}}, "(1, Tim)"}), "ok");
  return player;
}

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
