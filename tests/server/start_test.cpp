// What the backend starts on, and what it leaves behind when it ends.
#include <array>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "protocol/backend_address.h"
#include "protocol/backend_secret.h"
#include "protocol/data_folder_lock.h"
#include "protocol/envelope.h"
#include "server/database.h"
#include "server/storage.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using ServerContent = ServerTest;

// Each case puts one bad value into an otherwise good pack, and the start must fail with a message
// that names that very problem.
TEST_F(ServerContent, ABrokenPackStopsTheBackend) {
  const std::tuple<const char*, const char*, Json, const char*> cases[] = {
      {"monsters.json", "/version", 0, "version below 1"},
      {"monsters.json", "/items/5/id", 43, "exactly 1 to 42"},
      {"monsters.json", "/items/0/name", "Tim", "must be Trunkle"},
      {"monsters.json", "/items/0/priceCurrency2", 1, "one currency"},
      {"monsters.json", "/items/4/ability2", 9999, "three different abilities"},
      {"monsters.json", "/items/4/health", "lots", "monsters.json: entry 4: health: expected an integer"},
      {"abilities.json", "/items/0/names/LT", "", "has no LT text"},
      {"abilities.json", "/items/0/action2_delayed", nullptr, "action2_delayed"},
      {"other_items.json", "/items", Json::array(), "the scan"},
      {"cookies.json", "/version", 9999, "share one version"},
      {"ingredients.json", "/items/0/priceCurrency1", 0.1, "steps of 0.25"},
      {"drinks.json", "/items/0/type", 3, "drink 1 must"},
      {"recipes.json", "/items/0/from3_type", 1, "nor unused"},
      {"recipes.json", "/items/0/to_id", 1, "must not heal"},
      {"slot_prices.json", "/drinkSlotPrices/3", {{"currency1", 5}}, "currency2: missing"},
      {"store_offers.json", "/items/0/items/0/forStoreGoods", "", "has no price"},
      {"store_offers.json", "/items/2/items/0/getStoreGoods/info/amount", 2, "one monster slot"},
      {"daily_offers.json", "/items/0/items/0/getStoreGoods/type", "Hat", "not a kind of goods"}};
  for (const auto& [file, pointer, value, problem] : cases) {
    // Assigning through the pointer replaces a value or adds a missing member; a null stays in the
    // file as null, it does not remove the member.
    EditContent(file, [&](Json& json) { json[Json::json_pointer(pointer)] = value; });
    EXPECT_THAT(StartError(), HasSubstr(problem));
    // Writes the source file again, so that the next case meets its own error and not this one.
    EditContent(file, [](Json&) {});
  }
  fs::remove(options.contentFolder / "drinks.json");
  EXPECT_THAT(StartError(), HasSubstr("drinks.json: cannot be read"));
}

// The version that was served outlives the restart in the data folder, which is why taking the
// file away afterwards is refused: without it the challenges count as version 1, below the 2
// already served.
TEST_F(ServerContent, ServesChallengesAndLetsVersionsOnlyRise) {
  EditContent("challenges.json", [](Json& json) { json = {{"version", 2}, {"challengesJSON", "[{}]"}}; });
  Restart();
  Json answer = Stranger().Send(GeneralData(1, -1)).Object();
  EXPECT_EQ(answer["challengesVersion"], 2);
  EXPECT_EQ(answer["challengesJSON"], "[{}]");

  fs::remove(options.contentFolder / "challenges.json");
  EXPECT_THAT(StartError(), HasSubstr("challenges.json has version 1, but 2 was served before"));
}

class ServerStorage : public ServerTest {
 protected:
  std::string Bytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The base class is constructed first, so the options already hold the data folder here.
  const fs::path file = options.dataFolder / Storage::kFileName;
};

TEST_F(ServerStorage, AnUnusableDatabaseIsLeftUntouched) {
  NewPlayer();
  // Ends the backend before the file is read, so that it does not change while it is copied and
  // spoiled.
  backend.reset();
  const std::string sound = Bytes();
  // The offsets of a table's page, and of the last bytes of the header's user_version and application_id.
  const std::tuple<std::size_t, std::string, const char*> cases[] = {{0, "Dear diary", "not a database"},
                                                                     {4096, std::string(64, 'x'), "cannot be used"},
                                                                     {63, "\x63", "version 99, is newer"},
                                                                     {71, "x", "not a Fendrake database"}};
  for (const auto& [offset, bytes, problem] : cases) {
    // Each case spoils a new copy of the sound file, and the replacement is as long as what it
    // replaces, so no later byte moves. The byte 0x63 at offset 63 is the low end of a big-endian
    // number, which makes the version 99.
    const std::string spoiled = std::string(sound).replace(offset, bytes.size(), bytes);
    std::ofstream(file, std::ios::binary) << spoiled;
    EXPECT_THAT(StartError(), HasSubstr(problem));
    // Compared as a bool, so that a failure prints the problem and not two whole database files.
    EXPECT_TRUE(Bytes() == spoiled) << problem;
  }
}

TEST_F(ServerStorage, ADatabaseOfTheFirstSchemaKeepsItsReplaysForTheirOwnDevices) {
  Player player = NewPlayer();
  player.Do(AddCurrencies(1000, 0));
  const Ticks stamp = player.Send(AddCurrencies(10, 0), "id").Stamp();
  backend.reset();
  // Rebuilds the replays as the first schema had them: no caller column, and the request id alone
  // as the key. The rows are real answers of the current backend, with the caller dropped.
  Database(file).RunScript(R"(
    CREATE TABLE first (request_id TEXT PRIMARY KEY NOT NULL, answered INTEGER NOT NULL, endpoint TEXT NOT NULL,
                        device_id TEXT NOT NULL, stamp INTEGER NOT NULL, object TEXT NOT NULL, hash_text TEXT NOT NULL);
    INSERT INTO first SELECT request_id, answered, endpoint, device_id, stamp, object, hash_text FROM replays;
    DROP TABLE replays;
    ALTER TABLE first RENAME TO replays;
    PRAGMA user_version = 1;)");

  Restart();
  // The call was answered before the schema was changed, so its repeat must get the stored answer.
  // The coins show that it was not applied again: 450 at the start, plus 1000, plus 10 once, is
  // 1460.
  EXPECT_EQ(player.Send(AddCurrencies(10, 0), "id").Stamp(), stamp);
  EXPECT_EQ(player.Coins(), 1460);
  // Another account that uses the same request id must not get the first one's answer; its call is
  // applied, and 450 becomes 460.
  EXPECT_EQ(NewPlayer().Send(AddCurrencies(10, 0), "id").Object()["currency1"], 460);
  backend.reset();
  EXPECT_EQ(Database(file).Run("PRAGMA user_version").value().Integer(0), 4);
}

// Seventeen answers go in and the migration has to drop just the oldest, which shows by sending
// both the oldest and the next one again.
TEST_F(ServerStorage, ADatabaseOfTheSecondSchemaKeepsOnlyTheAnswersThatAreKeptNow) {
  Player player = NewPlayer();
  for (int call = 0; call < 16; ++call) player.Send(AddCurrencies(1, 0), fmt::format("call {}", call));
  backend.reset();
  // With one answer more, older than the others.
  Database(file).RunScript(R"(
    CREATE TABLE second (caller TEXT NOT NULL, request_id TEXT NOT NULL, answered INTEGER NOT NULL,
                         endpoint TEXT NOT NULL, device_id TEXT NOT NULL, stamp INTEGER NOT NULL,
                         object TEXT NOT NULL, hash_text TEXT NOT NULL, PRIMARY KEY (caller, request_id));
    INSERT INTO second SELECT caller, 'oldest', answered, endpoint, device_id, stamp, object, hash_text
      FROM replays WHERE request_id = 'call 0';
    INSERT INTO second SELECT caller, request_id, answered, endpoint, device_id, stamp, object, hash_text
      FROM replays ORDER BY rowid;
    DROP TABLE replays;
    ALTER TABLE second RENAME TO replays;
    PRAGMA user_version = 2;)");

  Restart();
  // Sixteen calls brought 450 to 466. A forgotten call would be applied again and give 467, as the
  // dropped one does on the next line.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), "call 0").Object()["currency1"], 466);
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), "oldest").Object()["currency1"], 467);
}

TEST_F(ServerStorage, ACallersNewestAnswerIsKeptWhateverItsSize) {
  // The test opens the storage itself, so the fixture's backend has to leave the folder first.
  backend.reset();
  Storage storage(options.dataFolder);
  auto transaction = storage.Begin();
  const Replay small{"User/EndFight", "account", 1, {Json("ok"), "ok"}};
  // The text alone is 300 KiB. Saving it pushes out the small answer before it, but must not push
  // out itself.
  const Replay huge{"User/GetUserData", "account", 2, {Json(std::string(300 * 1024, 'x')), "huge"}};
  storage.SaveReplay("caller", "small", small, now);
  storage.SaveReplay("caller", "huge", huge, now);
  EXPECT_EQ(storage.FindReplay("caller", "huge", now).value().payload.text, "huge");
  EXPECT_FALSE(storage.FindReplay("caller", "small", now));
}

TEST_F(ServerStorage, AStorageErrorUndoesTheWholeCall) {
  Player player = NewPlayer();
  // FAIL stops the insert but leaves the transaction open with its earlier changes, so the coins
  // are back at 450 only if the backend itself rolls back.
  Database(file).RunScript("CREATE TRIGGER full BEFORE INSERT ON replays BEGIN SELECT RAISE(FAIL, 'disk full'); END");
  EXPECT_EQ(player.Send(AddCurrencies(10, 0), "id").status, 500);
  EXPECT_EQ(player.Coins(), 450);
  EXPECT_THAT(log, HasSubstr("disk full"));
}

// One byte changed in one account's record passes the file's own check, and then only that account stops.
TEST_F(ServerStorage, ADamagedAccountIsNamedInTheLogAndLeftAsItIs) {
  const Player damaged = NewPlayer();
  const Player sound = NewPlayer();
  // Reads the row anew at each call, over a connection of its own, so it serves both to make the
  // damage and to prove later that nothing rewrote it.
  const auto state = [&] {
    return Database(file).Run("SELECT state FROM accounts WHERE device_id = ?", {damaged.deviceId}).value().columns[0];
  };
  // Where a number was, a letter: the JSON no longer reads.
  const std::string spoiled = [&] {
    std::string text = state();
    // The searched text is 12 characters long, so the offset lands on the first digit:
    // "currency1":450 becomes "currency1":x50.
    text[text.find("\"currency1\":") + 12] = 'x';
    return text;
  }();
  Database(file).Run("UPDATE accounts SET state = ? WHERE device_id = ?", {spoiled, damaged.deviceId});
  ASSERT_EQ(Database(file).Run("PRAGMA quick_check").value().columns[0], "ok");

  for (const Sent& sent : {GeneralData(0, 0), AddCurrencies(1, 0), UserDataRequest("User/GetUserData")}) {
    SCOPED_TRACE(sent.endpoint);
    const Reply reply = damaged.Send(sent);
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, protocol::kDamagedAccount);
  }
  // The log may show the first eight characters of the device id, enough to find the row, but
  // never the whole id.
  EXPECT_THAT(log, HasSubstr(fmt::format("The database {} holds a damaged account: {}..., in row", file.string(),
                                         damaged.deviceId.substr(0, 8))));
  EXPECT_THAT(log, testing::Not(HasSubstr(damaged.deviceId)));
  EXPECT_EQ(state(), spoiled);
  EXPECT_EQ(sound.Do(AddCurrencies(1, 0)), "ok");
}

// The real program, on the fixture's folders.
class ServerProgram : public ServerTest {
 protected:
  // The fixture's own backend must leave the data folder before the program can take it; the
  // folders and options stay.
  ServerProgram() { backend.reset(); }
  ~ServerProgram() override {
    // Ends a program that a failed test left running, before the base class removes the folders
    // under it.
    if (output_) End(SIGKILL);
  }

  std::string Command(const std::string& where = "--port 0") const {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "fendrake-server";
    // The exec puts the server in the place of the shell, so the process id that the shell printed
    // before it is the server's own. The program is looked for beside the test's binary.
    return fmt::format("exec '{}' {} --data-dir '{}' --content '{}'", program.string(), where,
                       options.dataFolder.string(), options.contentFolder.string());
  }

  void Launch(const std::string& arguments = "") {
    output_ = popen(fmt::format("echo $$; {} {}", Command(), arguments).c_str(), "r");
    // The first number is the shell's echo, the rest the server's first line; reading it also
    // waits until the server listens.
    ASSERT_EQ(std::fscanf(output_, "%d listening on http://127.0.0.1:%d", &process_, &player.port), 2);
    // As another program of the owner's is let in.
    std::array<char, 4096> secretFile{};
    // The width leaves one byte of the buffer for the final zero, and the set reads to the end of
    // the line, so a path may hold spaces.
    ASSERT_EQ(std::fscanf(output_, " calls are signed with the secret in %4095[^\n]", secretFile.data()), 1);
    EXPECT_EQ(fs::path(secretFile.data()), fs::absolute(options.dataFolder / protocol::kSecretFileName));
    player.secret = protocol::ReadSecretFile(secretFile.data());
  }

  // Without a port: on the socket, which needs no secret.
  void LaunchOnSocket() {
    output_ = popen(fmt::format("echo $$; {}", Command("")).c_str(), "r");
    std::array<char, 4096> socket{};
    ASSERT_EQ(std::fscanf(output_, "%d listening on unix:%4095[^\n]", &process_, socket.data()), 2);
    player.socket = socket.data();
    // Request goes by the socket path once it is set, and then signs nothing.
    player.port = 0;
  }

  // What a launch that is expected to fail prints, and whether it failed. One that starts after all is stopped, so
  // that the test fails instead of waiting for it.
  std::pair<std::string, bool> Refusal(const std::string& arguments = "") const {
    // The redirection stands outside the quotes, so it catches the error output of the timeout and
    // the shell as well as the server's.
    std::FILE* output = popen(fmt::format("timeout 20 sh -c \"{} {}\" 2>&1", Command(), arguments).c_str(), "r");
    std::string text;
    // Kept as an int, since EOF lies outside the values of a char. Reading to the end also waits
    // for the program to close its output.
    for (int c = 0; (c = std::fgetc(output)) != EOF;) text += static_cast<char>(c);
    return {text, pclose(output) != 0};
  }

  // The wait status.
  int End(int signal) {
    // A process id of 0, as when the launch was never read, would signal the test's whole process
    // group.
    if (process_ > 0) kill(process_, signal);
    // Waits for the program to end. Clearing the pointer keeps the destructor from ending it a
    // second time.
    return pclose(std::exchange(output_, nullptr));
  }

  // The program runs on the system's clock and cannot see the fixture's still one, so the player
  // uses the real time, for its signatures too.
  Player player{.clock = [] { return protocol::ToTicks(std::chrono::system_clock::now()); }};

 private:
  std::FILE* output_ = nullptr;
  int process_ = 0;
};

TEST_F(ServerProgram, TakesSettingsAndStopsCleanly) {
  std::ofstream(folder / "settings.toml") << "[window]\nwide = true\n"
                                             "[server]\nmin_client_version = 24\nblocking_message = 'From the file'\n";
  // The command line wins over the file for the message, while the version still comes from the
  // file. Only the first equals sign after the name divides, so the value is "a=b".
  Launch(fmt::format("--config '{}/settings.toml' --set server.blocking_message=a=b", folder.string()));
  Json answer = player.Send(GeneralData(0, -1)).Object();
  EXPECT_EQ(answer["minClientVersion"], 24);
  EXPECT_EQ(answer["blockingMessage"], "a=b");
  EXPECT_EQ(End(SIGTERM), 0);
}

TEST_F(ServerProgram, ListensOnTheSocketInItsDataFolderUnlessGivenAPort) {
  LaunchOnSocket();
  EXPECT_EQ(player.socket, fs::absolute(options.dataFolder / protocol::kSocketFileName));
  player.Fetch();
  EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "ok");
  EXPECT_EQ(player.Coins(), 451);
  EXPECT_EQ(End(SIGTERM), 0);
  // Looks at the entry itself without following it, so even a dangling link would count as left
  // behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(player.socket))) << "the socket goes with the server";
}

TEST_F(ServerProgram, RefusesAConfigurationThatIsAPipeAtOnce) {
  const fs::path pipe = folder / "settings.toml";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Before, the server waited for a writer, and the timeout ended it.
  const auto [message, failed] = Refusal(fmt::format("--config '{}'", pipe.string()));
  // A server ended by the timeout would count as failed too, so the message has to tell the two
  // apart.
  EXPECT_TRUE(failed);
  EXPECT_THAT(message, HasSubstr("fendrake-server: cannot read " + pipe.string()));
  EXPECT_THAT(message, testing::Not(HasSubstr("Terminated")));
}

TEST_F(ServerProgram, StaysOffADataFolderThatAGameOrAnotherServerUses) {
  Launch();
  auto [message, failed] = Refusal();
  EXPECT_TRUE(failed);
  EXPECT_THAT(message, HasSubstr("fendrake-server: the data folder " + options.dataFolder.string() +
                                 " is in use by fendrake-server (process "));
  EXPECT_EQ(End(SIGTERM), 0);

  // Takes the lock in the test's own process, which is why the refusal names getpid(). The
  // optional lets the test release it before the next launch.
  std::optional<protocol::DataFolderLock> game(std::in_place, options.dataFolder, "fendrake");
  std::tie(message, failed) = Refusal();
  EXPECT_TRUE(failed);
  EXPECT_THAT(message, HasSubstr(fmt::format("is in use by fendrake (process {})", getpid())));
  game.reset();
  Launch();
  EXPECT_EQ(player.Send(GeneralData(0, -1)).status, 200);
}

TEST_F(ServerProgram, KilledInTheMiddleOfCallsItHasAppliedEachWhollyOrNotAtAll) {
  constexpr int kClients = 8, kCallsEach = 20;
  const auto send = [](const Player& client, int call) {
    return client.Send(AddCurrencies(1, 0), fmt::format("call {}", call)).status == 200;
  };
  Launch();
  // Each with an account of its own, and, as the game does, one call at a time.
  std::vector<Player> players(kClients, player);
  for (Player& client : players) client.Fetch();
  // The call that each client was making when the kill came.
  std::vector<int> reached(kClients, 0);

  std::atomic<int> answered = 0;
  {
    // The threads join at the end of this block, so the counts below are final.
    std::vector<std::jthread> clients;
    for (int client = 0; client < kClients; ++client) {
      clients.emplace_back([&, client] {
        // A reference, so that the number outlives the loop. It does not advance past a failed
        // call, and so stays on the one whose outcome is unknown.
        for (int& call = reached[client]; call < kCallsEach && send(players[client], call); ++call) {
          // The atomic increment gives the value 80 to a single thread, so the kill happens once,
          // halfway through the 160 calls.
          if (++answered == kClients * kCallsEach / 2) End(SIGKILL);
        }
      });
    }
  }
  ASSERT_GE(answered, kClients * kCallsEach / 2) << "calls failed before the kill";
  // If all 160 had been answered, the kill would have come too late to interrupt anything.
  ASSERT_LT(answered, kClients * kCallsEach);

  Launch();
  int kept = 0;
  for (Player& client : players) {
    // The new launch has a new port, while the players go on with the secret and the accounts from
    // before the kill.
    client.port = player.port;
    kept += client.Coins() - 450;
  }
  // More may be kept than was answered: a call can be stored and its answer lost in the kill, at
  // most one for each client.
  EXPECT_GE(kept, answered) << "what was answered is kept";
  for (int client = 0; client < kClients; ++client) {
    // Repeats the interrupted call under its old request id, then makes the rest. Whether it was
    // stored or not, each client must end at 470; a coin without its replay would give 471, a
    // replay without its coin 469.
    for (int call = reached[client]; call < kCallsEach; ++call) EXPECT_TRUE(send(players[client], call));
    EXPECT_EQ(players[client].Coins(), 450 + kCallsEach) << "no coin was stored without its replay, nor the reverse";
  }
}

}  // namespace
}  // namespace fk::server
