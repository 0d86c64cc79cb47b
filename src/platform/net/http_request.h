// One HTTP exchange as the game sees it: what is sent and what came back.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::milliseconds timeout{15000};
};

struct HttpResponse {
  // 0 when no answer came (no connection, timeout, refused address); `error` says why.
  int status = 0;
  std::string body;
  std::string error;

  bool answered() const { return status != 0; }
  bool ok() const { return status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

}  // namespace platform
