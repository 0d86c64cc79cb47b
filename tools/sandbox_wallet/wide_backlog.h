// cpp-httplib listens with a backlog of 5, which makes a burst of new connections fail; this
// widens it on the bound socket.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace tools {

constexpr int kListenBacklog = 1024;

template <class HttplibServer>
class WideBacklog : public HttplibServer {
 public:
  using HttplibServer::HttplibServer;

  // Call after binding: Linux takes a second listen() on a listening socket as a new backlog.
  bool widenBacklog() { return ::listen(this->svr_sock_, kListenBacklog) == 0; }
};

// Serves a bound server on a thread of its own and returns once it is accepting, so that a
// stop() right after cannot come before the accept loop starts and be missed.
template <class HttplibServer>
std::thread listenInBackground(HttplibServer& http) {
  std::thread listener([&http] { http.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!http.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return listener;
}

}  // namespace tools
