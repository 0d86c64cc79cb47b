// The rewards server as a library: started on a port (0 picks a free one), serving until stopped.
// The game embeds it this way on loopback with an SQLite file; satsferry-server runs it alone.
#pragma once

#include <memory>
#include <string>

#include "server/config/server_config.h"
#include "server/ledger/server_clock.h"

namespace server {

class Server {
 public:
  // An empty clock means the system clock.
  explicit Server(ServerConfig config, Clock clock = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the database, holds payouts left unsettled by a stopped process, binds and serves in
  // the background. Throws std::runtime_error when any of it fails.
  void start();
  // Stops serving and waits for the requests in flight; safe to call twice.
  void stop();

  int port() const;
  // "http://127.0.0.1:PORT/" or "https://...".
  std::string baseUrl() const;
  // The admin listener's "http://127.0.0.1:PORT/metrics".
  std::string metricsUrl() const;

 private:
  struct Running;
  ServerConfig config_;
  Clock clock_;
  std::unique_ptr<Running> running_;
};

}  // namespace server
