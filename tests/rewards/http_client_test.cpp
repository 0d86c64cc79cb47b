// The HTTP client against a loopback server: answers arrive in a pump on the calling thread;
// timeouts, refused addresses, oversized answers and other schemes fail without a status.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/http_client.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

class Loopback {
 public:
  Loopback() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("hello", "text/plain");
    });
    auto echo = [](const httplib::Request& q, httplib::Response& r) {
      r.status = 201;
      r.set_content(q.method + " " + q.body + " " + q.get_header_value("X-Test"), "text/plain");
    };
    server_.Post("/echo", echo);
    server_.Put("/echo", echo);
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(1500ms);
      r.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(HttpClient::kMaxResponseBytes + 1, 'x'), "text/plain");
    });
    server_.Get("/moved",
                [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/hello"); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Loopback() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

HttpResponse fetch(HttpClient& http, HttpRequest request) {
  HttpResponse answer;
  bool done = false;
  http.send(std::move(request), [&](const HttpResponse& r) {
    answer = r;
    done = true;
  });
  http.drain(10s);
  EXPECT_TRUE(done);
  return answer;
}

TEST(HttpClient, AnswersArriveInAPumpOnTheCallingThread) {
  Loopback server;
  HttpClient http;
  const auto caller = std::this_thread::get_id();
  int answered = 0;
  for (const char* method : {"POST", "PUT"}) {
    HttpRequest request{method, server.url("/echo"), {{"X-Test", "yes"}}, "body", 5s};
    http.send(request, [&, method](const HttpResponse& r) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      EXPECT_EQ(r.status, 201);
      EXPECT_EQ(r.body, std::string(method) + " body yes");
      ++answered;
    });
  }
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(http.inFlight(), 2u);
  EXPECT_TRUE(http.drain(10s));
  EXPECT_EQ(answered, 2);
  const auto hello = fetch(http, {"GET", server.url("/hello"), {}, "", 5s});
  EXPECT_TRUE(hello.ok());
  EXPECT_EQ(hello.body, "hello");
}

TEST(HttpClient, FailuresComeBackWithoutAStatusAndRedirectsAreNotFollowed) {
  Loopback server;
  int closedPort = 0;
  {
    Loopback gone;
    closedPort = gone.port();
  }
  HttpClient http;
  struct Case {
    HttpRequest request;
    int status;
  };
  const Case cases[] = {
      {{"GET", server.url("/slow"), {}, "", 200ms}, 0},
      {{"GET", "http://127.0.0.1:" + std::to_string(closedPort) + "/", {}, "", 2s}, 0},
      {{"GET", server.url("/big"), {}, "", 5s}, 0},
      {{"GET", "file:///etc/hostname", {}, "", 2s}, 0},
      {{"DELETE", server.url("/hello"), {}, "", 2s}, 0},
      {{"GET", server.url("/moved"), {}, "", 2s}, 302},
  };
  for (const auto& c : cases) {
    const auto answer = fetch(http, c.request);
    EXPECT_EQ(answer.status, c.status) << c.request.method << " " << c.request.url;
    EXPECT_EQ(answer.error.empty(), c.status != 0) << c.request.url;
  }
}

}  // namespace
