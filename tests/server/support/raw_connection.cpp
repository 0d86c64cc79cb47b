/*
 * Opens a blocking TCP socket to loopback in the constructor, writes and collects bytes on it
 * exactly as they are, and closes it in the destructor.
 */
#include "tests/server/support/raw_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {

RawConnection::RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Set after the connect, so it bounds each recv but not the connecting.
  const timeval limit{10, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

RawConnection::~RawConnection() {
  ::close(fd_);
}

void RawConnection::send(const std::string& bytes) const {
  // MSG_NOSIGNAL turns a write to a closed connection into a failed check; a SIGPIPE would end the
  // whole test process.
  ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(bytes.size()));
}

std::string RawConnection::receive(const std::string& until) const {
  std::string got;
  char chunk[4096];
  while (until.empty() || got.find(until) == std::string::npos) {
    const auto n = ::recv(fd_, chunk, sizeof chunk, 0);
    // Zero means the server closed, a negative value a timeout or an error; each ends the loop and
    // the caller gets what came so far.
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace test_support
