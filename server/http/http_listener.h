// The server's HTTP/1.1 front end on Boost.Beast: keep-alive connections read and written
// asynchronously on a few I/O threads, so a silent or slow client holds no thread; each whole
// request is handled on a bounded pool of worker threads. TLS when given a certificate and key.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/http/open_file.h"

namespace boost::asio {
class io_context;
}

namespace server {

class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual std::string_view method() const = 0;
  // Percent-decoded, without the query.
  virtual const std::string& path() const = 0;
  // As sent, without the '?'.
  virtual std::string_view query() const = 0;
  // Empty when absent; names are matched without regard to case.
  virtual std::string_view header(std::string_view name) const = 0;
  virtual const std::string& body() const = 0;
  virtual const std::string& remoteAddress() const = 0;
};

struct HttpResponse {
  HttpResponse() = default;
  HttpResponse(int status, std::string body, std::string contentType = "application/json")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, the body instead of `body`: read as the connection writes it, never held whole.
  std::shared_ptr<OpenFile> file;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// Sends the answer; callable from any thread, the first call counts. It holds its connection
// open (and stop() waiting) until it is dropped.
using HttpReply = std::function<void(HttpResponse)>;
// Answers through `reply`, at once or later (work moved off the workers); the request stays valid
// until then.
using AsyncHttpHandler = std::function<void(const HttpRequest&, HttpReply reply)>;
// The answer to a request refused before it reaches the handler: 400 when it cannot be read,
// 413 when its body is over the limit.
using HttpRefusal = std::function<HttpResponse(int status)>;

struct HttpListenerOptions {
  std::string host = "127.0.0.1";
  int port = 0;      // 0 picks a free port
  int workers = 64;  // handler threads
  // For handlers that never block: each request is handled on its connection's I/O thread,
  // without the hand-off to a worker and back (no worker threads are started).
  bool handleOnIoThreads = false;
  std::size_t maxBodyBytes = 64 * 1024;
  // The most a whole request may take to arrive from its first byte, and an idle keep-alive
  // connection may wait for its next one.
  std::chrono::seconds readTimeout{10};
  std::chrono::seconds writeTimeout{10};
  std::string tlsCertificate;  // PEM files; both empty for plain HTTP
  std::string tlsPrivateKey;
  int ioThreads = 2;
  // Run by the I/O threads instead of one of the listener's own, so that other asynchronous work
  // (the wallet provider's calls) shares them; stopped by stop().
  boost::asio::io_context* io = nullptr;
  // Connections beyond these are closed at once; 0 per address is no cap. `uncappedAddresses`
  // (canonical, see client_address.h) have no cap of their own.
  std::size_t maxConnections = 4096;
  std::size_t maxConnectionsPerAddress = 0;
  std::vector<std::string> uncappedAddresses;
};

class HttpListener {
 public:
  // Binds and starts serving; throws std::runtime_error when the address or the TLS files fail.
  HttpListener(HttpListenerOptions options, AsyncHttpHandler handler, HttpRefusal refusal);
  HttpListener(HttpListenerOptions options, HttpHandler handler, HttpRefusal refusal);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  int port() const;
  // Stops accepting, ends idle connections and waits for the requests in flight to be answered;
  // safe to call twice.
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace server
