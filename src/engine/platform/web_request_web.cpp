/*
 * Hands requests to the page's JavaScript and takes the answers back. Get files the request under
 * a new id and starts the fetch; gm_web_request_done later finds it by that id and finishes it.
 * The table holds weak references, so only the caller's handle keeps a request alive. It has no
 * lock, so both functions must run on the same thread.
 */
#include <emscripten.h>

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/platform/web_address.h"
#include "engine/platform/web_request.h"

// web/library_gillmarsh.js: starts the browser's fetch; the answer comes back through
// gm_web_request_done.
extern "C" void gm_web_request_start(int id, const char* url, int timeoutMs, int maxBody);

namespace gm {

namespace {

// Requests under way, by the id the page's fetch answers with. A request nobody holds any more
// is forgotten when its answer comes.
std::unordered_map<int, std::weak_ptr<WebRequest>>& Pending() {
  static std::unordered_map<int, std::weak_ptr<WebRequest>> pending;
  return pending;
}

class FetchWebClient final : public WebClient {
 public:
  std::shared_ptr<const WebRequest> Get(std::string url, WebRequestOptions options) override {
    auto request = std::make_shared<WebRequest>();
    if (!IsWebAddress(url)) {
      request->Finish({.failed = true, .error = "only http and https addresses are fetched"});
      return request;
    }
    const int id = ++lastId_;
    // Filed before the start, so that even an answer given during that call finds its request.
    Pending().emplace(id, request);
    const int timeoutMs =
        static_cast<int>(std::lround(std::max(0.0f, options.timeoutSeconds) * 1000));
    // The url's memory lasts only until Get returns, so the page has to read it during this call.
    gm_web_request_start(id, url.c_str(), timeoutMs, static_cast<int>(options.maxBody));
    return request;
  }

 private:
  int lastId_ = 0;
};

}  // namespace

std::unique_ptr<WebClient> MakeWebClient() { return std::make_unique<FetchWebClient>(); }

}  // namespace gm

extern "C" EMSCRIPTEN_KEEPALIVE void gm_web_request_done(int id, int failed, int status,
                                                         const char* body, int length,
                                                         const char* error) {
  auto& pending = gm::Pending();
  const auto it = pending.find(id);
  // An unknown id, or one already answered, is ignored.
  if (it == pending.end()) return;
  // Locked before the erase, which invalidates `it`; the strong reference then keeps the request
  // alive through Finish.
  const std::shared_ptr<gm::WebRequest> request = it->second.lock();
  pending.erase(it);
  if (!request) return;
  // The body is copied by length and may hold zero bytes, while `error` is read up to its first
  // zero and must not be null.
  request->Finish({.failed = failed != 0,
                   .status = status,
                   .body = std::string(body, static_cast<std::size_t>(length)),
                   .error = error});
}
