// The sandbox's authorization codes not yet exchanged, optionally kept in a file so that a
// restarted wallet (a game started again by the login's redirect) still honours them.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/sandbox_wallet/authorize_page.h"

namespace tools {

struct PendingCode {
  AuthorizeRequest request;
  std::string gamertag;
  std::string email;
  std::chrono::system_clock::time_point expires;
};

class PendingCodes {
 public:
  // With an empty `file` the codes live in memory only; else the file's unexpired codes are read
  // at once, and every change is written through.
  explicit PendingCodes(std::filesystem::path file);

  void add(const std::string& code, PendingCode pending);
  // Removes the code and answers it, when it is known; expired or not, a code is taken once.
  std::optional<PendingCode> take(const std::string& code);

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, PendingCode> codes_;
};

}  // namespace tools
