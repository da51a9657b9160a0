#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace gm::test {

// A tiny HTTP server on 127.0.0.1 for tests of web requests. Each path answers in its own
// way; a path it does not know gets 404.
class LoopbackHttp {
 public:
  enum class Mode {
    kAnswer,       // status and body, then close
    kNeverAnswer,  // reads the request and says nothing until the server stops
    kHold,         // answers only after Release()
    kBreak,        // promises a longer body than it sends, then closes
  };
  struct Route {
    int status = 200;
    std::string body;
    Mode mode = Mode::kAnswer;
  };

  LoopbackHttp() {
    // A proxy from the environment must not stand between the test and its server.
    setenv("NO_PROXY", "127.0.0.1", 1);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("loopback server: no socket");
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~LoopbackHttp() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    acceptor_.join();
    for (auto& t : connections_) t.join();
  }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  void Serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // A port on which nothing listens: connections are refused.
  static int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor adds, joined after it
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Route> routes_;
  bool stopping_ = false;
  bool released_ = false;

  void Accept() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      connections_.emplace_back([this, client] { Answer(client); });
    }
  }

  static void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Route route{404, "not here", Mode::kAnswer};
    {
      std::unique_lock lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
      if (route.mode == Mode::kNeverAnswer) {
        changed_.wait(lock, [this] { return stopping_; });
        close(client);
        return;
      }
      if (route.mode == Mode::kHold) changed_.wait(lock, [this] { return stopping_ || released_; });
    }
    const std::size_t declared = route.body.size() + (route.mode == Mode::kBreak ? 100 : 0);
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n";
    if (route.status != 204) head += "Content-Length: " + std::to_string(declared) + "\r\n";
    head += "Connection: close\r\n\r\n";
    SendAll(client, head + route.body);
    close(client);
  }
};

}  // namespace gm::test
