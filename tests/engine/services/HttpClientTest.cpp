/*
 * Runs HttpClient against servers on the loopback address, with no need for an outside network.
 * LoopbackServer answers from its own thread, and SilentServer takes connections but stays quiet.
 * Get and Post return a request id, or 0 when the request is refused, and the outcome arrives
 * later through a completion. The completions here mostly store the response in a local optional,
 * and RunUntil drives the client until that is filled. Requests, polling and completions stay on
 * the test's main thread.
 */
#include "engine/services/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A cpp-httplib server on 127.0.0.1 with an OS-assigned port.
class LoopbackServer {
 public:
  // The routes are set up and the port is bound before the thread starts, so Url gives the right
  // port as soon as the constructor returns.
  LoopbackServer() {
    _server.Get("/data/app_1.0.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"speed\":\"{\\\"values\\\":[1,2]}\"}", "application/json");
    });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    _server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/data/app_1.0.json"); });
    _server.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
      // Handlers run on the server's side while the test reads the counter, hence the atomic.
      ++served;
      res.set_content("counted", "text/plain");
    });
    // Bodies at and past the client's cap, announced and chunked.
    for (const auto& [path, size] : {std::pair{"/cap", HttpClient::kMaxBodyBytes},
                                     std::pair{"/over", HttpClient::kMaxBodyBytes + 1}}) {
      // The size is captured by value because the handler runs long after the loop variable is
      // gone.
      _server.Get(path, [size](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(size, 'x'), "text/plain");
      });
    }
    // A chunked reply announces no length, so the client can notice the excess only while the data
    // arrives.
    _server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // Stops on its own well past the cap, should the client not.
        if (offset > 4 * HttpClient::kMaxBodyBytes) return false;
        // 64 KiB a time: 128 chunks make exactly the 8388608 bytes of the cap, and the 129th goes
        // past it.
        const std::string chunk(64 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    _server.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      // Stored before the reply goes out; the tests read these strings once the response has
      // arrived.
      postedBody = req.body;
      postedContentType = req.get_header_value("Content-Type");
      postedCustom = req.get_header_value("X-Build");
      // An empty body is answered with 500, which gives the tests a server error on demand.
      res.status = req.body.empty() ? 500 : 201;
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
  }
  // Stopping makes listen_after_bind return so that the join can finish. Destroying a thread that
  // is still joinable would end the program.
  ~LoopbackServer() {
    _server.stop();
    _thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

  std::atomic<int> served{0};
  std::string postedBody, postedContentType, postedCustom;

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

// A listener that never accepts or answers: the kernel completes the
// connection, and the request then hears nothing.
class SilentServer {
 public:
  SilentServer() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel to pick a free one, which getsockname then reports.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_fd, 8);
    socklen_t length = sizeof address;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(_fd); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/data/app_1.0.json"; }
  int Port() const { return _port; }

 private:
  int _fd = -1;
  int _port = 0;
};

// A loopback port with nothing listening.
int ClosedPort() {
  // Borrows a listener to have the kernel choose a port and keeps only the number.
  SilentServer probe;
  const int port = probe.Port();
  return port;  // closed when probe goes
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  // TearDown also runs after an ASSERT has left the test early, so the console comes back on in
  // that case too.
  void TearDown() override { Log::SetConsoleEnabled(true); }

  // Polls like the frame loop does until `done` or 5 s.
  bool RunUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done() && Clock::now() < deadline) {
      client.Wait(20);
      client.Poll();
    }
    // Asked once more because the last Poll before the deadline may have finished the work.
    return done();
  }
};

TEST_F(HttpClientTest, GetCarriesStatusMessageAndBody) {
  LoopbackServer server;
  HttpClient client;
  struct Case {
    std::string path;
    HttpResponse::Result result;
    long status;
    std::string message;
    std::string body;
    std::string error;
  };
  // A 404 is still a reply: its status and body are kept, and the error holds the status line. The
  // redirect is followed, so the response is that of the page it leads to.
  const Case cases[] = {
      {"/data/app_1.0.json", HttpResponse::Result::Success, 200, "OK", "{\"speed\":\"{\\\"values\\\":[1,2]}\"}", ""},
      {"/missing", HttpResponse::Result::ProtocolError, 404, "Not Found", "nothing here", "HTTP/1.1 404 Not Found"},
      {"/redirect", HttpResponse::Result::Success, 200, "OK", "{\"speed\":\"{\\\"values\\\":[1,2]}\"}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The completion writes here by reference, so the wait below has to finish before this
    // variable goes out of scope.
    std::optional<HttpResponse> response;
    ASSERT_NE(client.Get(server.Url(c.path), 1.0, [&](const HttpResponse& r) { response = r; }), 0u);
    ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
    EXPECT_EQ(response->result, c.result);
    EXPECT_TRUE(response->hasReply);
    EXPECT_EQ(response->statusCode, c.status);
    EXPECT_EQ(response->statusMessage, c.message);
    EXPECT_EQ(response->body, c.body);
    EXPECT_EQ(response->error, c.error);
  }
  EXPECT_EQ(client.PendingCount(), 0u);
}

// A reply body longer than the cap is a failure, announced or not; one at
// the cap is whole.
TEST_F(HttpClientTest, OverLongReplyBodiesFail) {
  LoopbackServer server;
  HttpClient client;
  for (const char* path : {"/cap", "/over", "/endless"}) {
    SCOPED_TRACE(path);
    std::optional<HttpResponse> response;
    ASSERT_NE(client.Get(server.Url(path), 5.0, [&](const HttpResponse& r) { response = r; }), 0u);
    ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
    // Compared as a string_view, because == on two char pointers would compare addresses.
    if (std::string_view(path) == "/cap") {
      EXPECT_EQ(response->result, HttpResponse::Result::Success);
      EXPECT_EQ(response->body.size(), HttpClient::kMaxBodyBytes);
    } else {
      // The server did send a status, but a body past the cap turns the whole exchange into a
      // failure with no reply, and the part already received is dropped.
      EXPECT_EQ(response->result, HttpResponse::Result::ConnectionError);
      EXPECT_FALSE(response->hasReply);
      EXPECT_TRUE(response->body.empty());
      // The cap is spelled out, 8 * 1024 * 1024, so a change to kMaxBodyBytes needs a change here.
      EXPECT_EQ(response->error, "the reply's body is longer than 8388608 bytes");
    }
  }
}

TEST_F(HttpClientTest, PostSendsHeadersAndBody) {
  LoopbackServer server;
  HttpClient client;
  // JSON text nested as a string inside JSON: the server must receive the escapes byte for byte.
  const std::string body = "{\"buffer\":[\"{\\\"event_name\\\":\\\"attempt_start\\\"}\"]}";
  std::optional<HttpResponse> response;
  client.Post(server.Url("/events"),
              {{"Content-Type", "application/json; charset=UTF-8"}, {"X-Build", "42"}}, body,
              [&](const HttpResponse& r) { response = r; });
  ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
  EXPECT_EQ(response->result, HttpResponse::Result::Success);
  EXPECT_EQ(response->statusCode, 201);
  EXPECT_EQ(response->statusMessage, "Created");
  EXPECT_EQ(server.postedBody, body);
  EXPECT_EQ(server.postedContentType, "application/json; charset=UTF-8");
  EXPECT_EQ(server.postedCustom, "42");

  // Without the reset, RunUntil would return at once with the 201 from the first request.
  response.reset();
  client.Post(server.Url("/events"), {}, "", [&](const HttpResponse& r) { response = r; });
  ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
  EXPECT_EQ(response->result, HttpResponse::Result::ProtocolError);
  EXPECT_TRUE(response->hasReply);
  EXPECT_EQ(response->statusMessage, "Internal Server Error");
}

TEST_F(HttpClientTest, NoReplyIsItsOwnOutcome) {
  HttpClient client;
  // Neither address can give an HTTP reply: the port has no listener, and the other URL uses the
  // file scheme. Both requests are accepted with a nonzero id, and the failure is reported through
  // the completion.
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x",
      "file:///etc/hostname",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    std::optional<HttpResponse> response;
    ASSERT_NE(client.Get(url, 1.0, [&](const HttpResponse& r) { response = r; }), 0u);
    ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
    EXPECT_EQ(response->result, HttpResponse::Result::ConnectionError);
    EXPECT_FALSE(response->hasReply);
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_EQ(response->body, "");
    EXPECT_FALSE(response->error.empty());
  }
}

TEST_F(HttpClientTest, GetTimeOutIsHonoured) {
  SilentServer silent;
  HttpClient client;
  std::optional<HttpResponse> response;
  const auto start = Clock::now();
  client.Get(silent.Url(), 1.0, [&](const HttpResponse& r) { response = r; });
  ASSERT_TRUE(RunUntil(client, [&] { return response.has_value(); }));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  // The limit is 1.0 s. The margins allow for timer rounding below and for the polling steps
  // above.
  EXPECT_GE(elapsed, 0.9);
  EXPECT_LE(elapsed, 1.5);
  EXPECT_FALSE(response->hasReply);
  EXPECT_NE(response->error.find("timed out"), std::string::npos) << response->error;
}

TEST_F(HttpClientTest, CompletionsRunOnlyInsidePollOnTheMainThread) {
  LoopbackServer server;
  HttpClient client;
  const std::thread::id mainThread = std::this_thread::get_id();
  int calls = 0;
  std::thread::id calledOn;
  client.Get(server.Url("/counted"), 2.0, [&](const HttpResponse&) {
    ++calls;
    calledOn = std::this_thread::get_id();
  });
  // Waiting alone moves nothing: the transfer and its completion belong to
  // Poll.
  for (int i = 0; i < 5; ++i) client.Wait(20);
  EXPECT_EQ(calls, 0);

  LogCapture log;
  std::thread other([&] {
    client.Poll();
    // Refused on the wrong thread: 0 comes back and nothing is sent, which the served count of 1
    // confirms at the end.
    EXPECT_EQ(client.Get(server.Url("/counted"), 1.0, [](const HttpResponse&) {}), 0u);
  });
  // Joined before the counter and the log are read, so both are settled by then.
  other.join();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "HttpClient: Poll called off the main thread"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "HttpClient: Get called off the main thread"));

  // The refused Poll did no harm to the first request, which still completes here, once and on the
  // main thread.
  ASSERT_TRUE(RunUntil(client, [&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_EQ(server.served.load(), 1);
}

TEST_F(HttpClientTest, CancelAndChainedRequests) {
  LoopbackServer server;
  // Both variables outlive the client in the inner block, so they can be checked after its
  // destruction.
  bool cancelledRan = false;
  std::vector<std::string> order;
  {
    HttpClient client;
    const auto cancelled = client.Get(server.Url("/counted"), 2.0, [&](const HttpResponse&) { cancelledRan = true; });
    // Cancelled before any Poll, so its completion must not run during the polling that follows.
    client.Cancel(cancelled);
    client.Cancel(987654);  // unknown: ignored
    client.Get(server.Url("/counted"), 2.0, [&](const HttpResponse&) {
      order.push_back("first");
      // A completion may start another request from inside Poll; the loop below goes on until that
      // one has finished as well.
      client.Get(server.Url("/data/app_1.0.json"), 2.0, [&](const HttpResponse& r) { order.push_back(r.statusMessage); });
    });
    ASSERT_TRUE(RunUntil(client, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "OK"}));

    // Destroyed with a request under way: its completion never runs.
    client.Get(server.Url("/counted"), 2.0, [&](const HttpResponse&) { order.push_back("late"); });
    client.Poll();
  }
  EXPECT_FALSE(cancelledRan);
  EXPECT_EQ(order.size(), 2u);
}

// Bad arguments are caught at the call: the result is 0, one error is logged, nothing is pending,
// and a later Poll runs no completion.
TEST_F(HttpClientTest, MisuseIsRefused) {
  HttpClient client;
  LogCapture log;
  bool ran = false;
  auto mark = [&](const HttpResponse&) { ran = true; };
  EXPECT_EQ(client.Get("", 1.0, mark), 0u);
  // A line break in a value would begin a second header line, and a colon in a name would end the
  // name early, so neither is accepted.
  EXPECT_EQ(client.Post("http://127.0.0.1:1/x", {{"X-Bad", "a\r\nInjected: yes"}}, "b", mark), 0u);
  EXPECT_EQ(client.Post("http://127.0.0.1:1/x", {{"Bad:Name", "v"}}, "b", mark), 0u);
  EXPECT_EQ(client.PendingCount(), 0u);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
  client.Poll();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
