// A fresh PostgreSQL database on the test cluster, dropped when the test ends.
#pragma once

#include <string>

namespace test_support {

class ScratchPostgres {
 public:
  // Fails the test (throws) when the test cluster is not running.
  ScratchPostgres();
  ~ScratchPostgres();
  ScratchPostgres(const ScratchPostgres&) = delete;
  ScratchPostgres& operator=(const ScratchPostgres&) = delete;

  const std::string& url() const { return url_; }

 private:
  std::string adminUrl_;
  std::string name_;
  std::string url_;
};

}  // namespace test_support
