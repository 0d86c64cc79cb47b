// The scripted backend's handlers.
#include "fake_backend.h"

#include <httplib.h>

#include <chrono>

namespace rewards_test {

using nlohmann::json;

FakeBackend::FakeBackend() : http_(std::make_unique<httplib::Server>()) {
  data_["LoginWithCustomID"] = {
      {"SessionTicket", "ticket"},
      {"PlayFabId", "P1"},
      {"InfoResultPayload", {{"UserVirtualCurrency", {{"PT", 0}, {"SR", 0}}}}}};
  data_["GetAccountInfo"] = {{"AccountInfo", {{"TitleInfo", {{"DisplayName", "Tester"}}}}}};
  datetime_ = "2026-12-23T14:00:00+00:00";
  http_->Post(R"(/Client/(\w+))", [this](const httplib::Request& request,
                                         httplib::Response& response) {
    const std::string method = request.matches[1];
    BackendCall call{method, "", json::parse(request.body, nullptr, false),
                     request.get_header_value("X-Authorization")};
    if (method == "ExecuteCloudScript" && call.body.is_object()) {
      call.function = call.body.value("FunctionName", "");
    }
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    const std::string key = call.function.empty() ? method : call.function;
    if (const auto failing = failing_.find(key); failing != failing_.end()) {
      response.status = 400;
      response.set_content(json{{"code", 400},
                                {"status", "BadRequest"},
                                {"error", failing->second.first},
                                {"errorCode", failing->second.second},
                                {"errorMessage", "refused"}}
                               .dump(),
                           "application/json");
      return;
    }
    json data = json::object();
    if (!call.function.empty()) {
      const auto found = results_.find(call.function);
      data["FunctionResult"] = found != results_.end()
                                   ? found->second
                                   : json{{"type", call.function}, {"success", true}, {"data", ""}};
    } else if (const auto found = data_.find(method); found != data_.end()) {
      data = found->second;
    }
    response.set_content(json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(),
                         "application/json");
  });
  http_->Get("/api/ip", [this](const httplib::Request&, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    if (datetime_.empty()) {
      response.status = 500;
      return;
    }
    response.set_content(json{{"datetime", datetime_}}.dump(), "application/json");
  });
  http_->Put(
      R"(/users/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        calls_.push_back({"PUT " + request.path, "", json::parse(request.body, nullptr, false),
                          request.get_header_value("X-Authorization")});
        response.set_content("{}", "application/json");
      });
  port_ = http_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  // A stop before the loop runs would be missed and leave the thread serving for good.
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
}

FakeBackend::~FakeBackend() {
  http_->stop();
  thread_.join();
}

std::string FakeBackend::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FakeBackend::answer(const std::string& function, json result) {
  std::lock_guard lock(mutex_);
  results_[function] = std::move(result);
}

void FakeBackend::answerCall(const std::string& method, json data) {
  std::lock_guard lock(mutex_);
  data_[method] = std::move(data);
}

void FakeBackend::fail(const std::string& methodOrFunction, const std::string& error,
                       int errorCode) {
  std::lock_guard lock(mutex_);
  failing_[methodOrFunction] = {error, errorCode};
}

void FakeBackend::recover(const std::string& methodOrFunction) {
  std::lock_guard lock(mutex_);
  failing_.erase(methodOrFunction);
}

void FakeBackend::setDatetime(std::string datetime) {
  std::lock_guard lock(mutex_);
  datetime_ = std::move(datetime);
}

std::vector<BackendCall> FakeBackend::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int FakeBackend::count(const std::string& methodOrFunction) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& call : calls_) {
    if (call.method == methodOrFunction || call.function == methodOrFunction) ++n;
  }
  return n;
}

BackendCall FakeBackend::last(const std::string& methodOrFunction) const {
  std::lock_guard lock(mutex_);
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->method == methodOrFunction || it->function == methodOrFunction) return *it;
  }
  return {};
}

}  // namespace rewards_test
