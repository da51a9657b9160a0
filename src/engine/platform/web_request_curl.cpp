/*
 * Fetches web pages on one worker thread that drives a curl multi handle. Get queues a Transfer
 * under mutex_ and wakes the worker; Run takes the queue over, sets each transfer up with Begin
 * and publishes its result through Complete. From then on a transfer belongs to the worker alone,
 * so only the queue and the stop flag need the lock. The destructor stops and joins the worker
 * before it frees the multi handle.
 */
#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/curl_library.h"
#include "engine/platform/web_address.h"
#include "engine/platform/web_request.h"

namespace gm {

namespace {

// One request on the worker: its curl handle and what has arrived so far.
struct Transfer {
  const CurlLibrary& curl;
  std::shared_ptr<WebRequest> request;
  std::string url;
  WebRequestOptions options;
  CURL* easy = nullptr;
  std::string body;
  bool bodyFull = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl.easy_cleanup(easy);
  }
};

// Returning less than `length` makes curl end the transfer with CURLE_WRITE_ERROR; bodyFull tells
// Complete that this was intended. With maxBody 65536, 65000 bytes held and 1000 arriving, room is
// 536: that many are kept and 0 is returned. No more than room is ever appended, so the
// subtraction cannot wrap.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const std::size_t room = t.options.maxBody - t.body.size();
  t.body.append(data, std::min(length, room));
  if (length <= room) return length;
  // Enough has been read: stopping here ends the transfer without fetching the rest.
  t.bodyFull = true;
  return 0;
}

class CurlWebClient final : public WebClient {
 public:
  CurlWebClient() = default;
  ~CurlWebClient() override;

  std::shared_ptr<const WebRequest> Get(std::string url, WebRequestOptions options) override;

 private:
  std::mutex mutex_;
  const CurlLibrary* curl_ = nullptr;  // once the first request has started the worker
  std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded by mutex_
  bool stop_ = false;                                // guarded by mutex_
  CURLM* multi_ = nullptr;
  std::thread worker_;

  void Run();
  bool Begin(Transfer& t);
  static void Complete(Transfer& t, CURLcode result);
};

CurlWebClient::~CurlWebClient() {
  // Without a started worker there is no multi handle to free either.
  if (!worker_.joinable()) return;
  {
    // The lock must be released before join, since Run needs it to see stop_.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  curl_->multi_wakeup(multi_);
  worker_.join();
  curl_->multi_cleanup(multi_);
}

std::shared_ptr<const WebRequest> CurlWebClient::Get(std::string url, WebRequestOptions options) {
  auto request = std::make_shared<WebRequest>();
  if (!IsWebAddress(url)) {
    request->Finish({.failed = true, .error = "only http and https addresses are fetched"});
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    // Tested under the lock, so that two first requests cannot start two workers. After a failed
    // start worker_ stays unjoinable, and the next Get tries again.
    if (!worker_.joinable()) {
      std::string why;
      curl_ = OpenCurl(why);
      multi_ = curl_ ? curl_->multi_init() : nullptr;
      if (!multi_) {
        request->Finish(
            {.failed = true, .error = why.empty() ? "the web client could not start" : why});
        return request;
      }
      worker_ = std::thread([this] { Run(); });
    }
    incoming_.emplace_back(new Transfer{
        .curl = *curl_, .request = request, .url = std::move(url), .options = options});
  }
  // Needs no lock: curl_ and multi_ stay unchanged once the worker runs, and multi_wakeup may be
  // called from another thread.
  curl_->multi_wakeup(multi_);
  return request;
}

bool CurlWebClient::Begin(Transfer& t) {
  t.easy = t.curl.easy_init();
  if (!t.easy) return false;
  // Curl reads a time-out of 0 as no limit, hence at least 1 ms: 5 s gives 5000, while 0 or 0.0001
  // s gives 1. The clamp keeps the product well within long.
  const long timeoutMs =
      std::max(1L, std::lround(std::clamp(t.options.timeoutSeconds, 0.0f, 3600.0f) * 1000));
  t.curl.easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
  t.curl.easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
  // Keeps curl from using signals for time-outs, which do not suit a process with several threads.
  t.curl.easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  t.curl.easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  t.curl.easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  t.curl.easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
  t.curl.easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
  t.curl.easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Get checks only the first address; this holds each redirect to the same two schemes.
  t.curl.easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  t.curl.easy_setopt(t.easy, CURLOPT_USERAGENT, "Gillmarsh");
  // Curl keeps pointers to this buffer and to the Transfer itself, so a Transfer must stay where
  // it is: it is held by unique_ptr, and only the pointer moves between vectors.
  t.curl.easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.error);
  t.curl.easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  t.curl.easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
  return true;
}

void CurlWebClient::Complete(Transfer& t, CURLcode result) {
  WebResponse response;
  // A body cut at maxBody is a success. So is an answer such as 404: it arrives as CURLE_OK, with
  // the code in status.
  if (result == CURLE_OK || (result == CURLE_WRITE_ERROR && t.bodyFull)) {
    t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(t.body);
  } else {
    response.failed = true;
    response.error = t.error[0] ? t.error : t.curl.easy_strerror(result);
  }
  t.request->Finish(std::move(response));
}

void CurlWebClient::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  auto drop = [this, &active](std::size_t i) {
    // The handle leaves the multi handle first, because erasing destroys the Transfer, whose
    // destructor cleans the easy handle up.
    curl_->multi_remove_handle(multi_, active[i]->easy);
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
  };
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Swapping holds the lock only briefly; the transfers are set up outside it.
      arrived.swap(incoming_);
    }
    for (auto& t : arrived) {
      if (!Begin(*t) || curl_->multi_add_handle(multi_, t->easy) != CURLM_OK) {
        t->request->Finish({.failed = true, .error = "the request could not start"});
        continue;
      }
      active.push_back(std::move(t));
    }
    int running = 0;
    curl_->multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (std::size_t i = 0; i < active.size(); ++i) {
        if (active[i]->easy != message->easy_handle) continue;
        // The result is read before drop, as removing the handle invalidates the message.
        Complete(*active[i], message->data.result);
        drop(i);
        break;
      }
    }
    // Nobody waits for these any more.
    for (std::size_t i = active.size(); i-- > 0;) {
      // A count of 1 means only the Transfer still holds the request. Going from the back, drop
      // does not shift entries yet to be visited.
      if (active[i]->request.use_count() == 1) drop(i);
    }
    // Sleeps until there is network activity, a wakeup or 1000 ms have passed, which bounds how
    // long an abandoned request goes unnoticed while idle.
    curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
  for (std::size_t i = active.size(); i-- > 0;) {
    active[i]->request->Finish({.failed = true, .error = "the game is closing"});
    drop(i);
  }
  // Requests queued after the last swap never became active; finishing them here lets their
  // holders see done() turn true.
  std::lock_guard lock(mutex_);
  for (auto& t : incoming_) t->request->Finish({.failed = true, .error = "the game is closing"});
  incoming_.clear();
}

}  // namespace

std::unique_ptr<WebClient> MakeCurlWebClient() { return std::make_unique<CurlWebClient>(); }

// web_request_web.cpp defines the same function, so a program can link only one of the two.
std::unique_ptr<WebClient> MakeWebClient() { return MakeCurlWebClient(); }

}  // namespace gm
