/*
 * Checks how the map fetches tiles from a public host, using a real HTTP server on a loopback
 * port. The server's handlers run on its own threads and record the requests under a mutex.
 * PublicTiles points the tile host at the server before the map opens, and the test reads the
 * records after the tiles have arrived.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <httplib.h>

#include "engine/render/image.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "tests/exploration/map_test.h"

namespace fk {
namespace {

// A server of standard tiles on a loopback port. Each answer waits a little for others to come, so that requests
// sent together are seen together.
class TileServer {
 public:
  TileServer() {
    server_.Get(R"(/\d+/\d+/\d+\.png)", [this](const httplib::Request& request, httplib::Response& answer) {
      constexpr auto kPatience = std::chrono::milliseconds(50);
      std::unique_lock lock(mutex_);
      userAgents.insert(request.get_header_value("User-Agent"));
      ++asked;
      mostAtOnce = std::max(mostAtOnce, ++atOnce_);
      arrived_.notify_all();
      // Waiting releases the mutex, so other requests can enter and be counted. A third one at the
      // same time ends the wait early and leaves mostAtOnce at 3; with two or fewer, each is
      // answered after 50 ms.
      arrived_.wait_for(lock, kPatience, [this] { return atOnce_ > kAllowed; });
      --atOnce_;
      answer.set_content(picture_, "image/png");
    });
    // The port has to be bound before the thread starts, because the address is needed at once and
    // any free port may be chosen.
    address = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~TileServer() {
    // Stopping makes the listening call return; without it the join would wait for ever.
    server_.stop();
    thread_.join();
  }

  std::string address;
  int asked = 0;
  int mostAtOnce = 0;
  std::set<std::string> userAgents;

 private:
  static constexpr int kAllowed = 2;

  const std::string picture_ = EncodePng(Image(256, 256, {242, 239, 233}));
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int atOnce_ = 0;
};

class PublicTiles : public MapTest {
 public:
  PublicTiles() { Singleton<Settings>().tileHost = tiles.address; }

  TileServer tiles;
};

TEST_F(PublicTiles, AreFetchedTwoAtATimeUnderTheGamesNameAndCredited) {
  OpenMap();
  Play("wait 3\nexpect \"© OpenStreetMap contributors\"");
  EXPECT_FALSE(scanner().hasMissingTiles());
  EXPECT_GE(tiles.asked, 9);
  EXPECT_EQ(tiles.mostAtOnce, 2);
  EXPECT_THAT(tiles.userAgents, testing::ElementsAre(testing::StartsWith("Fendrake")));
}

}  // namespace
}  // namespace fk
