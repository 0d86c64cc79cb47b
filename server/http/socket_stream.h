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
#include <optional>

namespace server {

// Sets SO_RCVTIMEO or SO_SNDTIMEO; zero would mean none, so the least is a microsecond.
inline void setSocketTimeout(int fd, int option, std::chrono::microseconds timeout) {
  const auto micros = std::max<std::int64_t>(1, timeout.count());
  const timeval value{static_cast<time_t>(micros / 1000000),
                      static_cast<suseconds_t>(micros % 1000000)};
  ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof value);
}

// The stream does not own the descriptor. The executor only serves the construction of a TLS
// layer over it.
class SocketStream {
 public:
  using executor_type = boost::asio::io_context::executor_type;
  using lowest_layer_type = SocketStream;

  SocketStream(int fd, executor_type executor) : fd_(fd), executor_(executor) {}

  executor_type get_executor() { return executor_; }
  lowest_layer_type& lowest_layer() { return *this; }
  const lowest_layer_type& lowest_layer() const { return *this; }

  // From its first byte, the whole of the next message must arrive within `limit`, so that a
  // client trickling bytes cannot hold the connection; each read on its own is bounded by the
  // socket's receive time-out, which is `limit` too. Called before each message.
  void expectMessage(std::chrono::seconds limit) {
    if (shortened_) setSocketTimeout(fd_, SO_RCVTIMEO, limit);
    shortened_ = false;
    limit_ = limit;
    deadline_.reset();
  }

  template <class Buffers>
  std::size_t read_some(const Buffers& buffers, boost::beast::error_code& error) {
    error = {};
    if (deadline_) {
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
          *deadline_ - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        error = boost::asio::error::timed_out;
        return 0;
      }
      setSocketTimeout(fd_, SO_RCVTIMEO, left);
      shortened_ = true;
    }
    for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
      if (buffer.size() == 0) continue;
      for (;;) {
        const auto got = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (got > 0) {
          if (!deadline_ && limit_.count() > 0) {
            deadline_ = std::chrono::steady_clock::now() + limit_;
          }
          return static_cast<std::size_t>(got);
        }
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
  std::chrono::seconds limit_{0};  // none until expectMessage()
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  bool shortened_ = false;
};

}  // namespace server
