/*
 * Checks the HTTP client at three levels: against a local server on a loopback port, against a
 * fake transport that shows the queue's order, and against a backend on a Unix socket. Requests
 * are started from the test's thread and become done during engine steps, so the Await helpers
 * step until an answer is there. The last test covers background jobs, which hand over their
 * results in the same way.
 */
#include "engine/http.h"

#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include <httplib.h>

#include "engine/files.h"
#include "engine/job.h"
#include "server/backend.h"
#include "tests/support/engine_test.h"
#include "tests/support/strangers_socket.h"

namespace fk {
namespace {

using testing::ElementsAre;

// Against a real server on a loopback port.
class HttpOnTheWire : public EngineTest {
 public:
  HttpOnTheWire() {
    server_.Get("/hello", [](const auto&, auto& answer) { answer.set_content("hi", "text/plain"); });
    server_.Get("/moved", [](const auto&, auto& answer) { answer.set_redirect("/hello"); });
    server_.Get("/to-file", [this](const auto&, auto& answer) { answer.set_redirect(FileUrl()); });
    server_.Get("/cut", [](const auto&, httplib::Response& answer) {
      // Promises 100 bytes, writes three and then returns false, which breaks off the answer in
      // the middle of its body.
      answer.set_content_provider(100, "text/plain",
                                  [](auto, auto, auto& sink) { return sink.write("par", 3) && false; });
    });
    // Blocks its server thread until the destructor releases it, so a request to this page stays
    // in flight for the whole test.
    server_.Get("/held", [this](const auto&, auto&) {
      ++held_;
      released_.wait();
    });
    server_.Post("/echo", [](const auto& request, auto& answer) {
      answer.status = 201;
      answer.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
    });
    // The port is bound before the thread starts, so the address is known here; the loop below
    // then waits until the server listens.
    url_ = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
    stuckWork = [this] { return held_.load(); };
  }

  ~HttpOnTheWire() override {
    // Release comes first, since a handler still waiting would keep the server from finishing. The
    // join must follow the stop, as the thread runs the listening loop.
    release_.set_value();
    server_.stop();
    thread_.join();
  }

  std::string FileUrl() const { return "file://" + (dataFolder() / "tile").string(); }

  HttpResponse Await(HttpRequest request) {
    // Even a request that fails at once may not be done before a step has run.
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request.response();
  }

 protected:
  std::string url_;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<int> held_ = 0;
  std::promise<void> release_;
  // Made from release_, so it must be declared after it.
  std::shared_future<void> released_ = release_.get_future();
};

TEST_F(HttpOnTheWire, TellsAnswersFromFailures) {
  EXPECT_EQ(Await(Http::Get(url_ + "/moved")).body, "hi");

  const HttpResponse missing = Await(Http::Get(url_ + "/missing"));
  EXPECT_EQ(missing.status, 404);
  // A 404 is a real answer: it is not ok, but the transport did not fail.
  EXPECT_FALSE(missing.ok() || missing.transportFailed());

  const HttpResponse cut = Await(Http::Get(url_ + "/cut"));
  EXPECT_EQ(cut.status, 200);
  // The status arrived, but the body is short, so the answer as a whole does not count as ok.
  EXPECT_FALSE(cut.ok() || cut.bodyComplete());

  const HttpResponse refused = Await(Http::Get("http://127.0.0.1:1/"));
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.transportFailed());
}

TEST_F(HttpOnTheWire, PostsBytesAndHeadersUnchanged) {
  // The first letter takes two bytes in UTF-8, so with the zero byte and the z there are four. The
  // length must be given, or the string would end at the zero.
  const std::string body("ž\0z", 4);
  const HttpResponse echo =
      Await(Http::Post(url_ + "/echo", body, {.headers = {{"Content-Type", "application/json"}}}));
  EXPECT_EQ(echo.status, 201);
  EXPECT_EQ(echo.body, "application/json " + body);
}

TEST_F(HttpOnTheWire, ReadsFilesOnlyWhenAskedTo) {
  ASSERT_FALSE(WriteFileAtomically(dataFolder() / "tile", "pixels"));
  EXPECT_TRUE(Await(Http::Get(FileUrl())).transportFailed());
  // Permission to read files covers an address the caller gave, not one that a server redirects
  // to.
  EXPECT_TRUE(Await(Http::Get(url_ + "/to-file", {.allowFiles = true})).transportFailed());
  EXPECT_TRUE(Await(Http::Get(FileUrl() + "-missing", {.allowFiles = true})).transportFailed());

  // Files do not need the network and remain readable while it is off.
  Http::SetNetworkOn(false);
  const HttpResponse file = Await(Http::Get(FileUrl(), {.allowFiles = true}));
  EXPECT_TRUE(file.ok());
  EXPECT_EQ(file.body, "pixels");
}

TEST_F(HttpOnTheWire, FailsEverythingWhileTheNetworkIsOff) {
  HttpRequest onItsWay = Http::Get(url_ + "/held");
  // Gives the request time to get under way, so that the switch hits one in flight and not just
  // one still to be sent.
  Step(5);
  Http::SetNetworkOn(false);
  EXPECT_EQ(Await(std::move(onItsWay)).error, "The network is off");
  EXPECT_EQ(Await(Http::Get(url_ + "/hello")).error, "The network is off");
}

// The server answers only when the test is over, so a shutdown that waited would never end.
TEST_F(HttpOnTheWire, QuitsWithARequestInFlight) {
  // The huge timeout rules out that the request ends by itself.
  const HttpRequest request = Http::Get(url_ + "/held", {.timeoutSeconds = 1e6});
  Step(5);
  StopEngine();
  EXPECT_FALSE(request.IsDone());
}

class HttpQueue : public EngineTest {
 public:
  HttpQueue() {
    // Nothing is answered until the test calls a stored answer. Both lists grow together, so
    // answers[i] belongs to sent[i].
    Http::SetTransport([this](const HttpCall& call, Http::Answer answer) {
      sent.push_back(call.url);
      answers.push_back(std::move(answer));
    });
  }

  std::vector<std::string> sent;
  std::vector<Http::Answer> answers;
};

TEST_F(HttpQueue, SendsPostsOneAtATimeAndSkipsDroppedOnes) {
  const HttpRequest first = Http::Post("first", "");
  HttpRequest dropped = Http::Post("dropped", "");
  HttpRequest second = Http::Post("second", "");
  const HttpRequest third = Http::Post("third", "");
  const HttpRequest get = Http::Get("get");
  // Gives up the last handle before the request's turn, so it is never sent. The get does not wait
  // for the posts and goes out beside the first.
  dropped = {};
  Step(3);
  EXPECT_THAT(sent, ElementsAre("first", "get"));

  answers[0]({.status = 200});
  Step();
  EXPECT_TRUE(first.response().ok());
  second.Cancel();
  // Index 2 is the second post, sent once the first was answered. Its cancellation stands although
  // a good answer comes, and the queue moves on to the third.
  answers[2]({.status = 200});
  Step();
  EXPECT_THAT(sent, ElementsAre("first", "get", "second", "third"));
  EXPECT_FALSE(second.response().ok());
  EXPECT_FALSE(third.IsDone());
}

TEST_F(HttpQueue, TimesOutFromTheMomentOfSendingAndIgnoresALateAnswer) {
  const HttpRequest first = Http::Post("first", "", {.timeoutSeconds = 2});
  const HttpRequest second = Http::Post("second", "", {.timeoutSeconds = 2});
  StepSeconds(1.9);
  EXPECT_FALSE(first.IsDone());
  StepSeconds(1.9);
  // At 3.8 seconds the first post has been over since 2, so this answer is too late. The second
  // was sent at about 2 and is 1.8 seconds old; another 0.4 takes it past its limit.
  answers[0]({.status = 200});
  Step();
  EXPECT_TRUE(first.response().timedOut);
  EXPECT_FALSE(second.IsDone());
  StepSeconds(0.4);
  EXPECT_TRUE(second.response().timedOut);
}

// Against a backend on its socket, in a folder whose path is longer than a socket's address takes.
class HttpOnASocket : public EngineTest {
 public:
  HttpOnASocket() {
    backend_.Start();
    stuckWork = [] { return 0; };
  }

  HttpResponse Await(HttpRequest request) {
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request.response();
  }

 protected:
  // The members build on each other: the folder names the backend's place, and the backend names
  // the socket.
  const std::filesystem::path folder_ = dataFolder() / std::string(100, 'f');
  server::Backend backend_{{.dataFolder = folder_, .contentFolder = FENDRAKE_SOURCE_DIR "/content"}};
  const std::string socket_ = backend_.socketFile().string();
};

TEST_F(HttpOnASocket, ReachesTheSocketThatAnAddressNamesAndNoOther) {
  ASSERT_GT(socket_.size(), 108u);
  const HttpResponse probe = Await(Http::Get("unix:" + socket_ + "/ncsi.txt"));
  EXPECT_EQ(probe.body, "Microsoft NCSI");
  EXPECT_EQ(probe.header("content-type"), "text/plain") << "the answer's header fields come with it";
  // The socket can also be given as an option; the host in the address then does not decide where
  // the request goes.
  EXPECT_EQ(Await(Http::Get("http://localhost/ncsi.txt", {.unixSocket = socket_})).body, "Microsoft NCSI");

  EXPECT_TRUE(Await(Http::Get("unix:" + folder_.string() + "/nothing.socket/ncsi.txt")).transportFailed());
  EXPECT_EQ(Await(Http::Get("unix:" + socket_)).status, 404) << "the path on it is /, which is no page";
}

// Whatever stands at the name when the game looks, and whoever owns the file, the process that listens is the one
// that the request would reach: a user who may write to the folder could have swapped a socket or a link in.
TEST_F(HttpOnASocket, SendsNotAByteToASocketThatAProcessOfAnotherUserServes) {
  if (!StrangersSocket::CanStart()) GTEST_SKIP() << "only root can run a process of another user";
  namespace fs = std::filesystem;
  const fs::path folder = dataFolder() / "shared";
  fs::create_directory(folder);
  const fs::path link = folder / "link.socket";
  fs::create_symlink(socket_, link);
  EXPECT_EQ(Await(Http::Get("unix:" + link.string() + "/ncsi.txt")).body, "Microsoft NCSI") << "the own backend";

  const struct {
    const char* what;
    StrangersSocket::File file;
    bool throughTheLink;
  } kCases[] = {
      {"the stranger's socket", StrangersSocket::File::Theirs, false},
      {"a socket file of the user's own that the stranger listens on", StrangersSocket::File::Ours, false},
      {"the link, turned to the stranger's socket", StrangersSocket::File::Ours, true},
  };
  // In each round a process of another user listens at the path. Neither the owner of the socket
  // file nor a link in between may hide that from the client.
  for (const auto& [what, file, throughTheLink] : kCases) {
    const fs::path path = folder / "stranger.socket";
    StrangersSocket stranger(path, file);
    if (throughTheLink) {
      fs::remove(link);
      fs::create_symlink(path, link);
    }
    const std::string address = "unix:" + (throughTheLink ? link : path).string();
    const HttpResponse probe = Await(Http::Get(address + "/ncsi.txt"));
    // A post is tried too, since it carries a body that must not reach the stranger.
    const HttpResponse call = Await(Http::Post(address + "/api/v23/User/AddUserCurrencies", R"({"deviceId":"a"})"));
    for (const HttpResponse& answer : {probe, call}) {
      EXPECT_TRUE(answer.foreignPeer) << what;
      EXPECT_TRUE(answer.transportFailed()) << what;
      EXPECT_THAT(answer.error, testing::HasSubstr("another user (65534)")) << what;
    }
    EXPECT_EQ(stranger.Stop(), 0) << what;
    // One connection per request: the peer is examined after connecting and before anything is
    // written.
    EXPECT_EQ(stranger.connections(), 2) << what << ": it was reached, and was sent nothing";
    // Frees the name for the next round's socket.
    fs::remove(path);
  }

  fs::remove(link);
  // The same link, turned back to the own backend, works again, so the refusal does not stick to
  // the name.
  fs::create_symlink(socket_, link);
  const HttpResponse own = Await(Http::Get("unix:" + link.string() + "/ncsi.txt"));
  EXPECT_EQ(own.body, "Microsoft NCSI");
  EXPECT_FALSE(own.foreignPeer);
  // The file's owner tells nothing: the backend's own socket is reached whoever owns its name.
  ASSERT_EQ(chown(socket_.c_str(), 65534, 65534), 0);
  EXPECT_EQ(Await(Http::Get("unix:" + socket_ + "/ncsi.txt")).body, "Microsoft NCSI");
}

using Jobs = EngineTest;

TEST_F(Jobs, RunOffTheMainThreadAndHandOverResultsAndErrors) {
  const Job thread([] { return std::this_thread::get_id(); });
  const Job failing([]() -> int { throw std::runtime_error("broken"); });
  // The work is finished here, but IsDone stays false until a step hands the results over on the
  // main thread.
  PendingWork::AwaitAll();
  EXPECT_FALSE(thread.IsDone());
  Step();
  ASSERT_TRUE(thread.IsDone() && failing.IsDone());
  EXPECT_NE(thread.result(), std::this_thread::get_id());
  // An exception thrown in the job is kept and thrown again where the result is read.
  EXPECT_THROW(failing.result(), std::runtime_error);
}

}  // namespace
}  // namespace fk
