// A client socket to a loopback port that sends raw bytes and reads what comes back.
#pragma once

#include <string>

namespace test_support {

class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  int fd() const { return fd_; }

  void send(const std::string& bytes) const;
  // Everything received until the server closes, or until `until` has arrived (10 s at most for
  // each read).
  std::string receive(const std::string& until = {}) const;

 private:
  int fd_;
};

}  // namespace test_support
