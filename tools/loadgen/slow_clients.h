// Connections that hold a server's sockets without finishing a request: silent ones that never
// send, and trickling ones that send a request header a byte at a time and never end it. Each is
// opened again when the server closes it, so the load lasts as long as this object.
#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <thread>

namespace loadgen {

class SlowClients {
 public:
  SlowClients(const boost::asio::ip::tcp::endpoint& server, int silent, int trickling,
              std::chrono::milliseconds byteInterval);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

 private:
  void run(int silent, int trickling);

  const boost::asio::ip::tcp::endpoint server_;
  const std::chrono::milliseconds byteInterval_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace loadgen
