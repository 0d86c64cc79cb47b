// The server's HTTP/1.1 front end on Boost.Beast: keep-alive connections, each served by one
// worker thread with blocking socket calls, at most `workers` at once; later ones wait for a free
// worker. TLS when given a certificate and key.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;
// The answer to a request refused before it reaches the handler: 400 when it cannot be read,
// 413 when its body is over the limit.
using HttpRefusal = std::function<HttpResponse(int status)>;

struct HttpListenerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0 picks a free port
  int workers = 64;
  std::size_t maxBodyBytes = 64 * 1024;
  // The most a whole request may take to arrive from its first byte, and an idle keep-alive
  // connection may wait for its next one.
  std::chrono::seconds readTimeout{10};
  std::chrono::seconds writeTimeout{10};
  std::string tlsCertificate;  // PEM files; both empty for plain HTTP
  std::string tlsPrivateKey;
};

class HttpListener {
 public:
  // Binds and starts serving; throws std::runtime_error when the address or the TLS files fail.
  HttpListener(HttpListenerOptions options, HttpHandler handler, HttpRefusal refusal);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  int port() const;
  // Stops accepting, ends idle connections and waits for the requests in flight; safe to call
  // twice.
  void stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace server
