#include "tools/loadgen/slow_clients.h"

#include <boost/asio/io_context.hpp>
#include <string>
#include <vector>

namespace loadgen {

namespace {

using tcp = boost::asio::ip::tcp;

// A header that never ends: a request line, then one padding field after another.
char headerByte(std::size_t at) {
  static const std::string kStart = "POST /Client/ExecuteCloudScript HTTP/1.1\r\nHost: x\r\n";
  static const std::string kPadding = "X-Pad: 1\r\n";
  return at < kStart.size() ? kStart[at] : kPadding[(at - kStart.size()) % kPadding.size()];
}

struct SlowConnection {
  tcp::socket socket;
  bool trickles;
  std::size_t sent = 0;
};

}  // namespace

SlowClients::SlowClients(const tcp::endpoint& server, int silent, int trickling,
                         std::chrono::milliseconds byteInterval)
    : server_(server), byteInterval_(byteInterval) {
  thread_ = std::thread([this, silent, trickling] { run(silent, trickling); });
}

SlowClients::~SlowClients() {
  stopping_ = true;
  thread_.join();
}

void SlowClients::run(int silent, int trickling) {
  boost::asio::io_context io;
  std::vector<SlowConnection> connections;
  const auto open = [&](SlowConnection& connection) {
    boost::system::error_code error;
    connection.socket = tcp::socket(io);
    connection.socket.connect(server_, error);
    if (!error) connection.socket.non_blocking(true, error);
    connection.sent = 0;
  };
  for (int i = 0; i < silent + trickling; ++i) {
    connections.push_back({tcp::socket(io), i >= silent});
    open(connections.back());
  }
  while (!stopping_) {
    for (auto& connection : connections) {
      boost::system::error_code error;
      char got = 0;
      connection.socket.receive(boost::asio::buffer(&got, 1), 0, error);
      if (error != boost::asio::error::would_block) {
        open(connection);  // the server closed it, or answered
        continue;
      }
      if (!connection.trickles) continue;
      const char next = headerByte(connection.sent);
      connection.socket.send(boost::asio::buffer(&next, 1), 0, error);
      if (error) {
        open(connection);
      } else {
        ++connection.sent;
      }
    }
    std::this_thread::sleep_for(byteInterval_);
  }
}

}  // namespace loadgen
