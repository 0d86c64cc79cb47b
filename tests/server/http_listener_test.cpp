// The HTTP front end over raw sockets: keep-alive and pipelining, what reaches the handler,
// refusals that arrive instead of a reset, time-outs, and a stop that still answers.
#include "server/http/http_listener.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http/log_throttle.h"
#include "tests/server/support/raw_connection.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using test_support::RawConnection;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

HttpResponse refusal(int status) {
  return {status, "refused " + std::to_string(status)};
}

HttpListenerOptions smallLimits() {
  HttpListenerOptions options;
  options.workers = 2;
  options.maxBodyBytes = 100;
  options.readTimeout = 1s;
  return options;
}

// Echoes what the handler was given.
HttpResponse echo(const HttpRequest& request) {
  HttpResponse response{200,
                        std::string{request.method()} + " " + request.path() + " [" +
                            std::string{request.header("x-player")} + "] " + request.body() +
                            " from " + request.remoteAddress(),
                        "text/plain"};
  response.headers.emplace_back("Retry-After", "3");
  return response;
}

TEST(HttpListener, ServesPipelinedRequestsOnOneConnectionWithDecodedPathsAndHeadersAndHead) {
  HttpListener listener(smallLimits(), echo, refusal);
  RawConnection client(listener.port());
  client.send(
      "POST /Client/Login%20Now?x=1 HTTP/1.1\r\nHost: a\r\nX-Player: p1\r\nContent-Length: 5\r\n"
      "\r\nhello"
      "PUT /root/Tag%2BOne.json HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}"
      "HEAD /healthz HTTP/1.1\r\nHost: a\r\n\r\n"
      "GET /healthz HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  const auto got = client.receive();
  EXPECT_EQ(count(got, "HTTP/1.1 200 OK"), 4u) << got;
  EXPECT_NE(got.find("POST /Client/Login Now [p1] hello from 127.0.0.1"), std::string::npos);
  EXPECT_NE(got.find("PUT /root/Tag+One.json [] {} from"), std::string::npos);
  EXPECT_EQ(count(got, "GET /healthz [] "), 1u) << "HEAD is answered as GET without the body";
  EXPECT_EQ(count(got, "Retry-After: 3"), 4u);
  EXPECT_EQ(count(got, "Content-Type: text/plain"), 4u);
}

TEST(HttpListener, AsksForTheBodyWhenTheClientExpectsContinue) {
  HttpListener listener(smallLimits(), echo, refusal);
  RawConnection client(listener.port());
  client.send(
      "POST /x HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 4\r\n"
      "Connection: close\r\n\r\n");
  EXPECT_NE(client.receive("\r\n\r\n").find("HTTP/1.1 100 Continue"), std::string::npos);
  client.send("body");
  EXPECT_NE(client.receive().find("POST /x [] body"), std::string::npos);
}

TEST(HttpListener, RefusesWhatItCannotServeWithAnAnswerAndCloses) {
  const struct {
    const char* name;
    std::string request;
    const char* status;
  } cases[] = {
      {"body over the limit, sent whole",
       "POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'b'),
       "HTTP/1.1 413"},
      {"chunked body over the limit",
       "POST /x HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n200\r\n" +
           std::string(512, 'b') + "\r\n0\r\n\r\n",
       "HTTP/1.1 413"},
      {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
      {"bad content length", "POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: ten\r\n\r\n",
       "HTTP/1.1 400"},
      {"target that is not a path", "GET http//x HTTP/1.1\r\nHost: a\r\n\r\n", "HTTP/1.1 400"},
  };
  HttpListener listener(smallLimits(), echo, refusal);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection client(listener.port());
    client.send(c.request);
    const auto got = client.receive();
    EXPECT_EQ(got.rfind(c.status, 0), 0u) << got;
    EXPECT_NE(got.find("Connection: close"), std::string::npos);
    EXPECT_NE(got.find("refused "), std::string::npos);
  }
}

TEST(HttpListener, AHandlerThatThrowsGetsTheInternalErrorRefusal) {
  HttpListener listener(
      smallLimits(), [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("boom"); },
      refusal);
  RawConnection client(listener.port());
  client.send("GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  const auto got = client.receive();
  EXPECT_EQ(got.rfind("HTTP/1.1 500", 0), 0u) << got;
  EXPECT_NE(got.find("refused 500"), std::string::npos);
}

TEST(HttpListener, ClosesAConnectionThatStaysSilentPastTheReadTimeout) {
  HttpListener listener(smallLimits(), echo, refusal);
  RawConnection client(listener.port());
  client.send("GET /half HTTP/1.1\r\nHost: a\r\n");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(client.receive(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(HttpListener, ClosesAConnectionThatTricklesItsRequestPastTheReadTimeout) {
  HttpListener listener(smallLimits(), echo, refusal);
  RawConnection client(listener.port());
  const auto started = std::chrono::steady_clock::now();
  client.send("GET /slow HTTP/1.1\r\nHost: a\r\n");
  bool cut = false;
  for (int i = 0; i < 40 && !cut; ++i) {
    std::this_thread::sleep_for(100ms);
    cut = ::send(client.fd(), "X-Pad: 1\r\n", 10, MSG_NOSIGNAL) < 0;
  }
  EXPECT_EQ(client.receive(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST(HttpListener, SilentAndTricklingConnectionsHoldNoWorker) {
  auto options = smallLimits();
  options.workers = 1;
  options.readTimeout = 30s;
  HttpListener listener(options, echo, refusal);
  RawConnection idle(listener.port());
  idle.send("GET /first HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_NE(idle.receive("from 127.0.0.1").find("GET /first"), std::string::npos);
  RawConnection silent(listener.port());
  RawConnection trickling(listener.port());
  trickling.send("GET /slow HTTP/1.1\r\n");
  RawConnection second(listener.port());
  second.send("GET /second HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_NE(second.receive().find("GET /second"), std::string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  idle.send("GET /again HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_NE(idle.receive().find("GET /again"), std::string::npos) << "the idle one is kept";
}

TEST(HttpListener, AnswersLaterThroughTheReplyWithoutHoldingTheWorker) {
  auto options = smallLimits();
  options.workers = 1;
  std::mutex mutex;
  std::condition_variable parkedOne;
  std::vector<HttpReply> parked;
  HttpListener listener(
      options,
      [&](const HttpRequest& request, HttpReply reply) {
        if (request.path() == "/later") {
          std::lock_guard lock(mutex);
          parked.push_back(std::move(reply));
          parkedOne.notify_all();
          return;
        }
        reply(echo(request));
      },
      refusal);
  RawConnection later(listener.port());
  later.send("GET /later HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  RawConnection now(listener.port());
  now.send("GET /now HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
  EXPECT_NE(now.receive().find("GET /now"), std::string::npos);
  std::thread answering([&] {
    std::unique_lock lock(mutex);
    // The two requests race to the worker: /now may be answered before /later is read.
    ASSERT_TRUE(parkedOne.wait_for(lock, 10s, [&] { return !parked.empty(); }));
    ASSERT_EQ(parked.size(), 1u);
    // The reply holds its connection until it is dropped.
    const auto reply = std::move(parked.front());
    parked.clear();
    lock.unlock();
    reply(HttpResponse{201, "first"});
    reply(HttpResponse{200, "second"});
  });
  answering.join();
  {
    // A reply still parked after a failure would hold the listener's stop forever.
    std::lock_guard lock(mutex);
    parked.clear();
  }
  const auto got = later.receive();
  EXPECT_EQ(got.rfind("HTTP/1.1 201", 0), 0u) << got;
  EXPECT_EQ(got.find("second"), std::string::npos) << "only the first answer is sent";
}

TEST(HttpListener, ClosesConnectionsBeyondTheCapsAndKeepsServingTheOthers) {
  const struct {
    const char* name;
    std::size_t total;
    std::size_t perAddress;
    std::vector<std::string> uncapped;
    bool thirdRefused;
  } cases[] = {
      {"total cap", 2, 0, {}, true},
      {"per-address cap", 100, 2, {}, true},
      {"per-address cap, address exempt", 100, 2, {"127.0.0.1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = smallLimits();
    options.readTimeout = 30s;
    options.maxConnections = c.total;
    options.maxConnectionsPerAddress = c.perAddress;
    options.uncappedAddresses = c.uncapped;
    HttpListener listener(options, echo, refusal);
    RawConnection first(listener.port());
    auto second = std::make_unique<RawConnection>(listener.port());
    second->send("GET /second HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_NE(second->receive("from 127.0.0.1").find("GET /second"), std::string::npos);
    {
      RawConnection third(listener.port());
      const std::string request = "GET /third HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n";
      ::send(third.fd(), request.data(), request.size(), MSG_NOSIGNAL);
      EXPECT_EQ(third.receive().find("GET /third") == std::string::npos, c.thirdRefused);
    }
    // A closed connection makes room again.
    second.reset();
    std::this_thread::sleep_for(200ms);
    RawConnection fourth(listener.port());
    fourth.send("GET /fourth HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_NE(fourth.receive().find("GET /fourth"), std::string::npos);
    first.send("GET /first HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_NE(first.receive().find("GET /first"), std::string::npos);
  }
}

TEST(HttpListener, StopAnswersTheRequestInFlightAndEndsIdleConnections) {
  std::promise<void> entered;
  std::atomic<bool> answered{false};
  HttpListener listener(
      smallLimits(),
      [&](const HttpRequest&) {
        entered.set_value();
        std::this_thread::sleep_for(300ms);
        answered = true;
        return HttpResponse{200, "late"};
      },
      refusal);
  RawConnection idle(listener.port());
  RawConnection busy(listener.port());
  busy.send("GET /slow HTTP/1.1\r\nHost: a\r\n\r\n");
  entered.get_future().wait();
  listener.stop();
  EXPECT_TRUE(answered);
  const auto got = busy.receive();
  EXPECT_EQ(got.rfind("HTTP/1.1 200", 0), 0u) << got;
  EXPECT_NE(got.find("Connection: close"), std::string::npos);
  EXPECT_EQ(idle.receive(), "");
}

TEST(LogThrottle, LogsAtMostOnceAnIntervalWithTheCountLeftOut) {
  LogThrottle throttle{1s};
  const LogThrottle::Clock::time_point start{};
  EXPECT_EQ(throttle.admit(start), 0u);
  for (int i = 1; i <= 99; ++i) EXPECT_FALSE(throttle.admit(start + i * 10ms)) << i;
  EXPECT_EQ(throttle.admit(start + 1s), 99u);
  EXPECT_FALSE(throttle.admit(start + 1500ms));
  EXPECT_EQ(throttle.admit(start + 5s), 1u);
  EXPECT_EQ(throttle.admit(start + 7s), 0u);
}

}  // namespace
}  // namespace server
