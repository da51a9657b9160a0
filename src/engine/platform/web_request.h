#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace gm {

// What a finished request brought back. `failed` covers every way of getting no answer: no
// connection, a name that does not resolve, the time-out, a stream broken before its end.
struct WebResponse {
  bool failed = false;
  long status = 0;
  std::string body;   // at most the request's maxBody bytes
  std::string error;  // why it failed, for logs
};

// A request under way. The game thread polls done(); once it is true, response() is final.
class WebRequest {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Only after done() has returned true.
  const WebResponse& response() const { return response_; }

  // The client's side: fills the response, then publishes it.
  void Finish(WebResponse response) {
    response_ = std::move(response);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  WebResponse response_;
};

struct WebRequestOptions {
  float timeoutSeconds = 5;
  // The body is read up to this many bytes; the rest is not fetched.
  std::size_t maxBody = 64 * 1024;
};

// Fetches web pages off the game thread: Get returns at once, the answer arrives later.
// A request whose handle nobody holds any more is dropped.
class WebClient {
 public:
  virtual ~WebClient() = default;
  // http and https only; any other address fails.
  virtual std::shared_ptr<const WebRequest> Get(std::string url, WebRequestOptions options) = 0;
};

// The real client, on libcurl with one worker thread, started at the first request.
std::unique_ptr<WebClient> MakeCurlWebClient();

// The platform's client: libcurl on the desktop, the browser's fetch in a web page.
std::unique_ptr<WebClient> MakeWebClient();

}  // namespace gm
