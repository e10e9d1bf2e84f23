// Whose call a worker takes next, and whose gives way when every place is taken.
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "server/workers.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One worker, so that the order in which the jobs run is the order in which the lines are taken, on a clock that
// moves only when told. Each job is named by its caller and a number, as "a2".
class Desk {
 public:
  Desk(std::size_t perCaller, std::size_t total, std::size_t remembered = Workers::kRememberedCallers)
      : workers_(1, perCaller, total, [](int) {}, [this] { return now_.load(); }, remembered) {}

  void Pass(Ticks length) { now_ += length; }

  // False if it was refused at once.
  bool Offer(const std::string& name) {
    const std::string caller = name.substr(0, name.find_first_of("0123456789"));
    {
      const std::scoped_lock lock(mutex_);
      ++open_;
    }
    const bool taken = workers_.Offer(
        caller, {.run = [this, name] { Ran(name); },
                 .refuse = [this, name](bool stopping) { Done(gaveWay, name + (stopping ? " at the stop" : "")); }});
    if (!taken) Done(refused, name);
    return taken;
  }

  // Each of these in turn, each answered before the next comes: their callers were served in this order.
  void Serve(std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
      Offer(name);
      WaitUntilDone();
    }
    ran.clear();
  }

  // The worker takes this job and keeps it until Release, so that what comes next waits.
  void Block(const std::string& name) {
    release_ = {};
    const auto started = std::make_shared<std::promise<void>>();
    {
      const std::scoped_lock lock(mutex_);
      ++open_;
    }
    workers_.Offer(name.substr(0, name.find_first_of("0123456789")),
                   {.run =
                        [started, this, released = release_.get_future().share()] {
                          started->set_value();
                          released.wait();
                          Done(ran, "blocked");
                        },
                    .refuse = [](bool) {}});
    started->get_future().wait();
  }

  // Lets the worker go on, and waits until every job has run or given way.
  void Release() {
    release_.set_value();
    WaitUntilDone();
  }

  void Close() { workers_.Close(); }

  std::vector<std::string> ran;
  std::vector<std::string> gaveWay;
  std::vector<std::string> refused;

 private:
  void Ran(const std::string& name) { Done(ran, name); }

  void Done(std::vector<std::string>& list, const std::string& name) {
    const std::scoped_lock lock(mutex_);
    list.push_back(name);
    --open_;
    done_.notify_all();
  }

  void WaitUntilDone() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return open_ == 0; });
  }

  std::mutex mutex_;
  std::condition_variable done_;
  int open_ = 0;
  std::promise<void> release_;
  std::atomic<Ticks> now_ = 0;
  // Last, so that it is joined before the rest goes.
  Workers workers_;
};

TEST(Workers, TakeFirstTheCallerServedLeastLately) {
  Desk desk(8, 100);
  desk.Serve({"player1", "a1", "b1"});
  desk.Block("blocker1");
  desk.Pass(protocol::kTicksPerSecond);
  // "a" floods, "new" has never called, and the player calls once, last of all.
  for (const char* name : {"a2", "a3", "a4", "b2", "new1", "player2"}) EXPECT_TRUE(desk.Offer(name));
  desk.Release();
  // Before, the lines took turns in the order in which they came, and the player waited for one call of each.
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "player2", "a2", "b2", "new1", "a3", "a4"));
  EXPECT_THAT(desk.gaveWay, IsEmpty());
}

TEST(Workers, ACallAfterAPauseGoesBeforeCallsThatCameBackToBackAndTakesTheirPlace) {
  Desk desk(8, 2);
  desk.Serve({"a1", "b1", "player1"});
  desk.Block("blocker1");
  // At once after their last answers.
  for (const char* name : {"a2", "b2"}) EXPECT_TRUE(desk.Offer(name));
  desk.Pass(Workers::kPause);
  // Every place is taken. Before, the player was refused, as no line was longer than its own would be.
  EXPECT_TRUE(desk.Offer("player2"));
  EXPECT_THAT(desk.gaveWay, ElementsAre("b2"));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "player2", "a2"));
}

TEST(Workers, AtTheCapTheCallOfTheCallerWithTheMostOrServedMostLatelyGivesWay) {
  Desk desk(2, 3);
  desk.Serve({"player1", "quiet1", "a1", "b1"});
  // "c" has a call being answered, and one waiting.
  desk.Block("c1");
  desk.Pass(protocol::kTicksPerSecond);
  for (const char* name : {"a2", "b2", "c2"}) EXPECT_TRUE(desk.Offer(name));
  EXPECT_TRUE(desk.Offer("player2"));
  EXPECT_THAT(desk.gaveWay, ElementsAre("c2"));
  // Of the lines that hold one, "b" was served the most lately, and a caller new to the workers counts as served
  // when it comes: its call gives way. So does a second call of a caller whose first waits.
  EXPECT_FALSE(desk.Offer("new1"));
  EXPECT_FALSE(desk.Offer("a3"));
  EXPECT_TRUE(desk.Offer("quiet2"));
  EXPECT_THAT(desk.gaveWay, ElementsAre("c2", "b2"));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "player2", "quiet2", "a2"));
  EXPECT_THAT(desk.refused, ElementsAre("new1", "a3"));
}

TEST(Workers, ACallerRefusedAtTheCapComesAgainBeforeThoseThatCameAfterIt) {
  Desk desk(8, 2);
  desk.Block("blocker1");
  for (const char* name : {"x1", "y1"}) EXPECT_TRUE(desk.Offer(name));
  EXPECT_FALSE(desk.Offer("player1"));
  desk.Release();
  desk.Block("blocker2");
  for (const char* name : {"z1", "w1"}) EXPECT_TRUE(desk.Offer(name));
  desk.Pass(protocol::kTicksPerSecond);
  // The game sends a refused call again after a while. Before, it was new to the workers every time, and refused.
  EXPECT_TRUE(desk.Offer("player2"));
  EXPECT_THAT(desk.gaveWay, ElementsAre("w1"));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "x1", "y1", "blocked", "player2", "z1"));
}

TEST(Workers, RefuseBeyondALinesBoundOnlyThatCallersCalls) {
  Desk desk(2, 100);
  desk.Block("blocker1");
  for (const char* name : {"a1", "a2", "b1"}) EXPECT_TRUE(desk.Offer(name));
  EXPECT_FALSE(desk.Offer("a3"));
  EXPECT_TRUE(desk.Offer("b2"));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "a1", "b1", "a2", "b2"));
  EXPECT_THAT(desk.refused, ElementsAre("a3"));
}

TEST(Workers, AFloodOfCallersWhoComeOnceDoesNotMakeThemForgetTheOthers) {
  Desk desk(8, 100, 2);
  desk.Serve({"player1", "player2", "one1", "two1", "three1", "four1"});
  desk.Block("blocker1");
  desk.Pass(protocol::kTicksPerSecond);
  // "one" and "two" are forgotten, and come again as new callers.
  for (const char* name : {"one2", "four2", "player3"}) EXPECT_TRUE(desk.Offer(name));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked", "player3", "four2", "one2"));
}

TEST(Workers, AStopRefusesWhatWaitsAndTakesNoMore) {
  Desk desk(8, 100);
  desk.Block("blocker1");
  for (const char* name : {"a1", "b1"}) EXPECT_TRUE(desk.Offer(name));
  desk.Close();
  EXPECT_FALSE(desk.Offer("c1"));
  desk.Release();
  EXPECT_THAT(desk.ran, ElementsAre("blocked"));
  EXPECT_THAT(desk.gaveWay, ElementsAre("a1 at the stop", "b1 at the stop"));
}

// A whole request on the backend's socket, whose answer is read later.
class Pending {
 public:
  Pending(const std::filesystem::path& socket, const std::string& endpoint, const std::string& body,
          const std::string& requestId)
      : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{.sun_family = AF_UNIX};
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    std::string request = fmt::format(
        "POST /api/v23/{} HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\nX-Request-Id: {}\r\n"
        "Content-Length: {}\r\n\r\n{}",
        endpoint, requestId, body.size(), body);
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    for (std::string_view rest = request; !rest.empty();) {
      const ssize_t sent = ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (sent <= 0) return;
      rest.remove_prefix(sent);
    }
  }
  Pending(Pending&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}
  ~Pending() {
    if (socket_ >= 0) ::close(socket_);
  }

  // Whether the backend has answered, waiting at most that long.
  bool Heard(int milliseconds) const {
    pollfd entry{socket_, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
  }

  // Waits until the backend has answered one of the two, for at most that long.
  static void EitherHeard(const Pending& one, const Pending& other, int milliseconds) {
    std::array entries{pollfd{one.socket_, POLLIN, 0}, pollfd{other.socket_, POLLIN, 0}};
    ::poll(entries.data(), entries.size(), milliseconds);
  }

  // The status of the answer, once the backend closes; 0 for none.
  int Status() const {
    std::string answer;
    char chunk[4096];
    for (ssize_t count; (count = ::recv(socket_, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, count);
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }

 private:
  int socket_;
};

class ServerLines : public ServerTest {
 protected:
  ServerLines() : ServerTest(true) {}

  Pending Call(const Player& player, const Sent& sent, const std::string& requestId) const {
    return Pending(backend->socketFile(), sent.endpoint, player.Envelope(sent).dump(), requestId);
  }

  // GetGeneralData as the game sends it once it holds every list: a small answer.
  Sent HeldLists() {
    Sent sent = GeneralData(-1, -1);
    const Json answer = Stranger().Send(sent).Object();
    std::vector<int> versions;
    for (const std::string list : {"monsters", "abilities", "otherItems", "items", "recipes", "storeOffers"}) {
      versions.push_back(answer[list == "items" ? "itemDrinksInfo" : list + "Info"]["version"]);
      sent.object[list + "Version"] = versions.back();
    }
    sent.object["challengesVersion"] = answer["challengesVersion"];
    sent.text = fmt::format("{},{}", fmt::join(versions, ","), answer["challengesVersion"].get<int>());
    return sent;
  }

  static constexpr int kWorkers = 16;
  static constexpr int kPlaces = 1024;
};

// The flood: as many callers as there are places, each with one call waiting, as accounts cost nothing. Before, the
// player's call met 503 "busy", and with fewer callers it waited for one call of each.
TEST_F(ServerLines, APlayerIsServedFirstAndNotRefusedBesideAThousandCallersOfOneCallEach) {
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  descriptors.rlim_cur = std::max<rlim_t>(descriptors.rlim_cur, std::min<rlim_t>(descriptors.rlim_max, 8192));
  setrlimit(RLIMIT_NOFILE, &descriptors);
  if (descriptors.rlim_cur < 4 * kPlaces) GTEST_SKIP() << "too few descriptors";

  Player player = NewPlayer();
  const Player holder = NewPlayer();
  const Sent lists = HeldLists();
  backend->faults().Inject("User/AddUserCurrencies", Fault::Hold, kWorkers);
  std::vector<Pending> held;
  for (int call = 0; call < kWorkers; ++call)
    held.push_back(Call(holder, AddCurrencies(1, 0), fmt::format("h{}", call)));
  backend->faults().WaitUntilHeld(kWorkers);

  std::vector<Pending> flood;
  constexpr int kBatch = 128;
  for (int caller = 0; caller < kPlaces; ++caller) {
    Player flooder = Stranger();
    flooder.deviceId = fmt::format("{:032x}", 0xf100d000 + caller);
    flood.push_back(Call(flooder, lists, "flood"));
    if ((caller + 1) % kBatch == 0) backend->faults().WaitUntilQueued(caller + 1);
  }
  // Once every worker is free again, the next calls of the flood are held, so that what is answered before them
  // went first.
  backend->faults().Inject("General/GetGeneralData", Fault::Hold, kWorkers);
  // The player's last call was a second ago.
  now += protocol::kTicksPerSecond;
  const Pending call = Call(player, AddCurrencies(1, 0), "player");
  // The newest call of the flood gives way: its caller is the one served most lately, as it is new.
  Pending::EitherHeard(flood.back(), call, 60'000);
  ASSERT_FALSE(call.Heard(0)) << "the player's call is refused";
  EXPECT_EQ(flood.back().Status(), 503);

  backend->faults().Release();
  for (const Pending& each : held) EXPECT_EQ(each.Status(), 200);
  backend->faults().WaitUntilHeld(kWorkers);
  ASSERT_TRUE(call.Heard(60'000)) << "the player's call waits behind the flood";
  EXPECT_EQ(call.Status(), 200);
  backend->faults().Release();
  int answered = 0;
  for (const Pending& each : flood) answered += each.Status() == 200;
  EXPECT_EQ(answered, kPlaces - 1);
  EXPECT_EQ(player.Coins(), 451);
}

}  // namespace
}  // namespace fk::server
