// A scripted stand-in for the rewards backend on a loopback port: records every call, answers
// cloud scripts with set results, serves a settable world time.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace rewards_test {

struct BackendCall {
  std::string method;    // "LoginWithCustomID", "ExecuteCloudScript", ...
  std::string function;  // the cloud-script function, for ExecuteCloudScript
  nlohmann::json body;
  std::string authorization;  // the X-Authorization header
};

class FakeBackend {
 public:
  FakeBackend();
  ~FakeBackend();

  std::string baseUrl() const;  // ends with "/"

  // The FunctionResult of `function`; functions without one answer {type, success true, data ""}.
  void answer(const std::string& function, nlohmann::json result);
  // The data of a client call such as "LoginWithCustomID" or "GetAccountInfo".
  void answerCall(const std::string& method, nlohmann::json data);
  // Makes a call or a cloud-script function answer PlayFab's error envelope with that error.
  void fail(const std::string& methodOrFunction, const std::string& error = "NameNotAvailable",
            int errorCode = 1058);
  void recover(const std::string& methodOrFunction);
  // The "datetime" of /api/ip; empty answers HTTP 500.
  void setDatetime(std::string datetime);

  std::vector<BackendCall> calls() const;
  int count(const std::string& methodOrFunction) const;
  // The last call of that method or function.
  BackendCall last(const std::string& methodOrFunction) const;

 private:
  mutable std::mutex mutex_;
  std::vector<BackendCall> calls_;
  std::map<std::string, nlohmann::json> results_;
  std::map<std::string, nlohmann::json> data_;
  std::map<std::string, std::pair<std::string, int>> failing_;  // error name and code
  std::string datetime_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace rewards_test
