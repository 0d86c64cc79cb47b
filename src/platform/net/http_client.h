// The HTTP client on libcurl's multi interface: requests run while the frame loop pumps them,
// and each completion callback runs inside that pump, on the game thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/engine/engine_system.h"
#include "platform/net/http_request.h"

namespace platform {

class HttpClient : public EngineSystem {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts `request`; `done` runs from a later pump, exactly once. Only http and https
  // addresses are fetched, with TLS peers and host names verified and no redirects followed.
  void send(HttpRequest request, HttpCallback done);

  // Moves every transfer on without waiting and runs the callbacks of those that ended.
  void pump();
  // Pumps until nothing is in flight or `limit` has passed; false when something still is.
  bool drain(std::chrono::milliseconds limit);
  std::size_t inFlight() const;

  // Answers larger than this fail instead of filling memory.
  static constexpr std::size_t kMaxResponseBytes = 4 * 1024 * 1024;

  void beginFrame() override { pump(); }

 private:
  struct Transfers;
  std::unique_ptr<Transfers> transfers_;
};

}  // namespace platform
