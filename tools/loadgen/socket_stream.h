// A connected socket as a stream Beast reads and writes with blocking calls, its time-outs taken
// from the socket's SO_RCVTIMEO and SO_SNDTIMEO (Asio's own sockets wait without limit then).
#pragma once

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/error.hpp>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace loadgen {

// Sets SO_RCVTIMEO or SO_SNDTIMEO; zero would mean none, so the least is a microsecond.
inline void setSocketTimeout(int fd, int option, std::chrono::microseconds timeout) {
  const auto micros = std::max<std::int64_t>(1, timeout.count());
  const timeval value{static_cast<time_t>(micros / 1000000),
                      static_cast<suseconds_t>(micros % 1000000)};
  ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof value);
}

// The stream does not own the descriptor; its executor is only what Beast asks a stream for.
class SocketStream {
 public:
  using executor_type = boost::asio::io_context::executor_type;
  using lowest_layer_type = SocketStream;

  SocketStream(int fd, executor_type executor) : fd_(fd), executor_(executor) {}

  executor_type get_executor() { return executor_; }
  lowest_layer_type& lowest_layer() { return *this; }
  const lowest_layer_type& lowest_layer() const { return *this; }

  template <class Buffers>
  std::size_t read_some(const Buffers& buffers, boost::beast::error_code& error) {
    error = {};
    for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
      if (buffer.size() == 0) continue;
      for (;;) {
        const auto got = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (got > 0) return static_cast<std::size_t>(got);
        if (got == 0) {
          error = boost::asio::error::eof;
        } else if (errno == EINTR) {
          continue;
        } else {
          error = failure();
        }
        return 0;
      }
    }
    return 0;
  }

  template <class Buffers>
  std::size_t read_some(const Buffers& buffers) {
    boost::beast::error_code error;
    const auto got = read_some(buffers, error);
    if (error) throw boost::beast::system_error(error);
    return got;
  }

  template <class Buffers>
  std::size_t write_some(const Buffers& buffers, boost::beast::error_code& error) {
    error = {};
    std::array<iovec, 16> parts{};
    std::size_t count = 0;
    for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
      if (count == parts.size()) break;
      if (buffer.size() == 0) continue;
      parts[count++] = {const_cast<void*>(buffer.data()), buffer.size()};
    }
    if (count == 0) return 0;
    msghdr message{};
    message.msg_iov = parts.data();
    message.msg_iovlen = count;
    for (;;) {
      const auto sent = ::sendmsg(fd_, &message, MSG_NOSIGNAL);
      if (sent >= 0) return static_cast<std::size_t>(sent);
      if (errno == EINTR) continue;
      error = failure();
      return 0;
    }
  }

  template <class Buffers>
  std::size_t write_some(const Buffers& buffers) {
    boost::beast::error_code error;
    const auto sent = write_some(buffers, error);
    if (error) throw boost::beast::system_error(error);
    return sent;
  }

 private:
  static boost::beast::error_code failure() {
    if (errno == EAGAIN || errno == EWOULDBLOCK) return boost::asio::error::timed_out;
    return {errno, boost::system::system_category()};
  }

  int fd_;
  executor_type executor_;
};

}  // namespace loadgen
