/*
 * Runs the curl web client against a small HTTP server on the loopback address, whose paths are
 * set up to answer, stay silent, break off or wait. Get hands back a shared request at once; the
 * tests poll done() and read response() only after it turns true. The last test is about when the
 * library is loaded, so its result depends on what ran earlier in the same process.
 */
#include "engine/platform/web_request.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/loopback_http.h"

namespace gm::test {
namespace {

using Mode = LoopbackHttp::Mode;

// Polls as a frame loop would; gives up after a bound far beyond any time-out used here.
bool WaitDone(const WebRequest& request) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asks once more instead of reporting the time-out, so a request that finishes just as the bound
  // passes still counts as done.
  return request.done();
}

TEST(WebRequest, AnswersFailuresAndBodyLimit) {
  LoopbackHttp server;
  server.Serve("/ok", {200, "hello"});
  server.Serve("/empty", {204, ""});
  server.Serve("/moved", {301, "gone"});
  server.Serve("/long", {200, std::string(300, 'x')});
  server.Serve("/silent", {200, "", Mode::kNeverAnswer});
  server.Serve("/broken", {200, "cut short", Mode::kBreak});
  // Nothing listens on this port, so the connection itself fails and no status ever arrives.
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttp::ClosedPort());
  const struct {
    std::string url;
    bool failed;
    long status;
    std::string body;
  } cases[] = {
      {server.Url("/ok"), false, 200, "hello"},
      {server.Url("/empty"), false, 204, ""},
      {server.Url("/nothing-here"), false, 404, "not here"},
      {server.Url("/moved"), false, 301, "gone"},  // no Location: nowhere to follow
      {server.Url("/long"), false, 200, std::string(80, 'x')},
      {refused + "/ok", true, 0, ""},
      {server.Url("/silent"), true, 0, ""},
      {server.Url("/broken"), true, 0, ""},
      {"ftp://127.0.0.1/file", true, 0, ""},
      {"file:///etc/passwd", true, 0, ""},
  };
  const auto client = MakeCurlWebClient();
  // The limits given to Get below are half a second and 80 bytes: /silent has to run into the
  // first, and the 300 bytes of /long are cut to 80 without counting as a failure.
  std::vector<std::shared_ptr<const WebRequest>> requests;
  // All at once: one slow answer must not hold up the others.
  for (const auto& c : cases) requests.push_back(client->Get(c.url, {0.5f, 80}));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    // The response is read only once the request is done, so a request that never finishes ends
    // the test here.
    ASSERT_TRUE(WaitDone(*requests[i])) << c.url;
    const WebResponse& r = requests[i]->response();
    EXPECT_EQ(r.failed, c.failed) << c.url << ": " << r.error;
    // An HTTP error such as 404 is still an answer with its status and body. A failure has status
    // 0 and no body, even for /broken, where an answer had begun.
    EXPECT_EQ(r.status, c.status) << c.url;
    EXPECT_EQ(r.body, c.body) << c.url;
    EXPECT_EQ(r.error.empty(), !c.failed) << c.url;
  }
}

TEST(WebRequest, GetReturnsAtOnceAndTheAnswerArrivesLater) {
  LoopbackHttp server;
  server.Serve("/held", {200, "late", Mode::kHold});
  const auto client = MakeCurlWebClient();
  // The 30-second limit is far above the roughly 100 ms of the loop below, so a time-out cannot be
  // mistaken for the answer.
  const auto request = client->Get(server.Url("/held"), {30, 80});
  // The server answers only when told: however long the game goes on, nothing is there yet.
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_FALSE(request->done());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  server.Release();
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->response().status, 200);
  EXPECT_EQ(request->response().body, "late");
}

TEST(WebRequest, ClosingTheClientEndsRequestsStillWaiting) {
  LoopbackHttp server;
  server.Serve("/silent", {200, "", Mode::kNeverAnswer});
  auto client = MakeCurlWebClient();
  // With 600 seconds allowed, neither request can time out during the test; only the client's end
  // can finish them.
  const auto waiting = client->Get(server.Url("/silent"), {600, 80});
  auto dropped = client->Get(server.Url("/silent"), {600, 80});
  // The caller lets go of this request while it is still running, so the client has to shut down
  // with a request nobody else holds.
  dropped.reset();
  // No polling follows: the waiting request must already be done when the client's destructor
  // returns.
  client.reset();
  ASSERT_TRUE(waiting->done()) << "the client's end answers what it did not finish";
  EXPECT_TRUE(waiting->response().failed);
}

bool CurlIsLoaded() {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does not
  // load it. A handle obtained this way adds a reference, which dlclose gives back.
  void* handle = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// A run that never asks for a page never loads libcurl and all it needs.
TEST(WebRequest, LibcurlLoadsWithTheFirstRequest) {
  if (CurlIsLoaded()) GTEST_SKIP() << "an earlier request of this process loaded it";
  LoopbackHttp server;
  server.Serve("/ok", {200, "hello"});
  const auto client = MakeCurlWebClient();
  EXPECT_FALSE(CurlIsLoaded());
  const auto request = client->Get(server.Url("/ok"), {5, 80});
  // Checked before waiting for the answer: the library must be loaded by the time Get returns.
  EXPECT_TRUE(CurlIsLoaded());
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_EQ(request->response().body, "hello");
}

}  // namespace
}  // namespace gm::test
