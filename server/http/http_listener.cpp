// Blocking socket calls with the kernel's receive and send time-outs: a request costs one read and
// one gathered write, with no readiness poll before each.
#include "server/http/http_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/parse.hpp>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"
#include "server/http/socket_stream.h"

namespace server {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using BeastRequest = http::request<http::string_body>;

constexpr int kListenBacklog = 1024;
// What a refused request may still send before the connection closes, read so that the
// refusal is not lost to a reset.
constexpr std::size_t kDrainBytes = 1 << 20;

std::string_view toStd(beast::string_view text) {
  return {text.data(), text.size()};
}

class ParsedRequest final : public HttpRequest {
 public:
  ParsedRequest(const BeastRequest& request, boost::urls::url_view target,
                const std::string& remoteAddress)
      : request_(request),
        path_(target.path()),
        query_(toStd(target.encoded_query())),
        remoteAddress_(remoteAddress) {}

  // HEAD is served as GET, its body left out.
  std::string_view method() const override {
    return request_.method() == http::verb::head ? "GET" : toStd(request_.method_string());
  }
  const std::string& path() const override { return path_; }
  std::string_view query() const override { return query_; }
  std::string_view header(std::string_view name) const override {
    return toStd(request_[beast::string_view{name.data(), name.size()}]);
  }
  const std::string& body() const override { return request_.body(); }
  const std::string& remoteAddress() const override { return remoteAddress_; }

 private:
  const BeastRequest& request_;
  std::string path_;
  std::string_view query_;  // within the request's target
  const std::string& remoteAddress_;
};

std::string addressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text,
              sizeof text);
  }
  return text;
}

bool isParseError(const beast::error_code& error) {
  return error.category() == beast::http::make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

struct Accepted {
  int fd;
  std::string remoteAddress;
};

}  // namespace

struct HttpListener::State {
  HttpListenerOptions options;
  HttpHandler handler;
  HttpRefusal refusal;
  net::io_context io;
  std::unique_ptr<ssl::context> tls;
  net::ip::tcp::acceptor acceptor{io};
  int port = 0;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Accepted> waiting;
  std::size_t workerCount = 1;
  // Connections beyond what the workers can take: waiting.size() + serving.size() - workerCount,
  // for a look without the lock.
  std::atomic<std::ptrdiff_t> overflow{0};
  // The connections being served, each true while it waits for its next request.
  std::unordered_map<int, std::atomic<bool>> serving;
  std::atomic<bool> stopping{false};  // set under the mutex, read anywhere
  bool stopped = false;
  std::thread accepting;
  std::vector<std::thread> workers;

  void bind();
  void acceptLoop();
  void endIdleConnectionsForWaitingOnes();
  void countOverflow() {
    overflow = static_cast<std::ptrdiff_t>(waiting.size() + serving.size()) -
               static_cast<std::ptrdiff_t>(workerCount);
  }
  void workLoop();
  void serveConnection(const Accepted& connection, std::atomic<bool>& idle);
  template <class Stream>
  void serveRequests(Stream& stream, const Accepted& connection, std::atomic<bool>& idle);
  template <class Stream>
  bool answer(Stream& stream, const BeastRequest& request, HttpResponse response, bool keepAlive);
  template <class Stream>
  void refuse(Stream& stream, int fd, int status);
};

void HttpListener::State::bind() {
  net::ip::tcp::resolver resolver(io);
  beast::error_code error;
  const auto found = resolver.resolve(options.host, std::to_string(options.port),
                                      net::ip::tcp::resolver::passive, error);
  if (error || found.empty()) {
    throw std::runtime_error("cannot resolve " + options.host + ": " + error.message());
  }
  const auto endpoint = found.begin()->endpoint();
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(kListenBacklog, error);
  if (error) {
    throw std::runtime_error("cannot listen on " + options.host + ":" +
                             std::to_string(options.port) + ": " + error.message());
  }
  port = acceptor.local_endpoint().port();
}

void HttpListener::State::acceptLoop() {
  for (;;) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int fd = ::accept4(acceptor.native_handle(), reinterpret_cast<sockaddr*>(&address),
                             &length, SOCK_CLOEXEC);
    if (fd < 0) {
      const int failure = errno;
      if (stopping) return;
      if (failure != EINTR && failure != ECONNABORTED) {
        Log::warning("accepting a connection failed: {}", std::strerror(failure));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      continue;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setSocketTimeout(fd, SO_RCVTIMEO, options.readTimeout);
    setSocketTimeout(fd, SO_SNDTIMEO, options.writeTimeout);
    {
      std::lock_guard lock(mutex);
      if (stopping) {
        ::close(fd);
        return;
      }
      waiting.push_back({fd, addressText(address)});
      countOverflow();
      endIdleConnectionsForWaitingOnes();
    }
    wake.notify_one();
  }
}

// Keep-alive connections hold their worker while they wait, so when a new connection would find
// no worker free, idle ones are ended to free theirs. A request that arrived just before is still
// answered: only later reads see the end. A connection that turns idle after this looks at
// `overflow` itself.
void HttpListener::State::endIdleConnectionsForWaitingOnes() {
  auto excess = overflow.load();
  for (auto& [fd, idle] : serving) {
    if (excess <= 0) break;
    if (!idle.exchange(false)) continue;
    ::shutdown(fd, SHUT_RD);
    --excess;
  }
}

void HttpListener::State::workLoop() {
  for (;;) {
    Accepted connection;
    std::atomic<bool>* idle = nullptr;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !waiting.empty(); });
      if (waiting.empty()) return;
      connection = std::move(waiting.front());
      waiting.pop_front();
      idle = &serving.try_emplace(connection.fd, false).first->second;
      countOverflow();
    }
    serveConnection(connection, *idle);
    {
      // Out of `serving` before the close, so that stop() never shuts a reused descriptor.
      std::lock_guard lock(mutex);
      serving.erase(connection.fd);
      countOverflow();
    }
    ::close(connection.fd);
  }
}

void HttpListener::State::serveConnection(const Accepted& connection, std::atomic<bool>& idle) {
  SocketStream socket(connection.fd, io.get_executor());
  if (!tls) {
    serveRequests(socket, connection, idle);
    return;
  }
  ssl::stream<SocketStream&> secure(socket, *tls);
  beast::error_code error;
  secure.handshake(ssl::stream_base::server, error);
  if (!error) serveRequests(secure, connection, idle);
}

template <class Stream>
void HttpListener::State::serveRequests(Stream& stream, const Accepted& connection,
                                        std::atomic<bool>& idle) {
  const int fd = connection.fd;
  beast::flat_buffer buffer;
  for (std::size_t answered = 0;; ++answered) {
    http::request_parser<http::string_body> parser;
    parser.body_limit(options.maxBodyBytes);
    beast::error_code error;
    // A connection that has been answered and has nothing more buffered gives its worker up to
    // a waiting one, now or (by endIdleConnectionsForWaitingOnes) while it waits.
    if (buffer.size() == 0 && answered > 0) {
      idle = true;
      if (overflow > 0) return;
    }
    beast::get_lowest_layer(stream).expectMessage(options.readTimeout);
    http::read_header(stream, buffer, parser, error);
    idle = false;
    if (!error && beast::iequals(parser.get()[http::field::expect], "100-continue")) {
      http::response<http::empty_body> goOn{http::status::continue_, 11};
      http::write(stream, goOn, error);
    }
    if (!error && !parser.is_done()) http::read(stream, buffer, parser, error);
    if (error == http::error::body_limit) return refuse(stream, fd, 413);
    if (isParseError(error)) return refuse(stream, fd, 400);
    if (error) return;

    const auto& request = parser.get();
    const auto target = boost::urls::parse_origin_form(request.target());
    if (!target) return refuse(stream, fd, 400);
    const ParsedRequest view(request, *target, connection.remoteAddress);
    HttpResponse response;
    try {
      response = handler(view);
    } catch (const std::exception& failure) {
      Log::error("{} {} failed: {}", view.method(), view.path(), failure.what());
      response = refusal(500);
    }
    const bool keepAlive = request.keep_alive() && !stopping;
    if (!answer(stream, request, std::move(response), keepAlive) || !keepAlive) return;
  }
}

template <class Stream>
bool HttpListener::State::answer(Stream& stream, const BeastRequest& request, HttpResponse response,
                                 bool keepAlive) {
  http::response<http::string_body> message{static_cast<http::status>(response.status),
                                            request.version()};
  message.set(http::field::content_type, response.contentType);
  for (const auto& [name, value] : response.headers) message.set(name, value);
  message.body() = std::move(response.body);
  message.keep_alive(keepAlive);
  message.prepare_payload();
  beast::error_code error;
  if (request.method() == http::verb::head) {
    http::response_serializer<http::string_body> headerOnly{message};
    http::write_header(stream, headerOnly, error);
  } else {
    http::write(stream, message, error);
  }
  return !error;
}

template <class Stream>
void HttpListener::State::refuse(Stream& stream, int fd, int status) {
  BeastRequest request;
  if (!answer(stream, request, refusal(status), false)) return;
  ::shutdown(fd, SHUT_WR);
  std::array<char, 16 * 1024> discard;
  std::size_t drained = 0;
  beast::error_code error;
  while (drained < kDrainBytes && !error) {
    drained += stream.read_some(net::buffer(discard), error);
  }
}

HttpListener::HttpListener(HttpListenerOptions options, HttpHandler handler, HttpRefusal refusal)
    : state_(std::make_unique<State>()) {
  auto& state = *state_;
  state.options = std::move(options);
  state.handler = std::move(handler);
  state.refusal = std::move(refusal);
  if (!state.options.tlsCertificate.empty() || !state.options.tlsPrivateKey.empty()) {
    state.tls = std::make_unique<ssl::context>(ssl::context::tls_server);
    state.tls->set_options(ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                           ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    beast::error_code error;
    state.tls->use_certificate_chain_file(state.options.tlsCertificate, error);
    if (!error)
      state.tls->use_private_key_file(state.options.tlsPrivateKey, ssl::context::pem, error);
    if (error) {
      throw std::runtime_error("cannot load the TLS certificate " + state.options.tlsCertificate +
                               " and its key: " + error.message());
    }
  }
  state.bind();
  state.workerCount = static_cast<std::size_t>(std::max(1, state.options.workers));
  for (std::size_t i = 0; i < state.workerCount; ++i) {
    state.workers.emplace_back([&state] { state.workLoop(); });
  }
  state.accepting = std::thread([&state] { state.acceptLoop(); });
}

HttpListener::~HttpListener() {
  stop();
}

int HttpListener::port() const {
  return state_->port;
}

void HttpListener::stop() {
  auto& state = *state_;
  {
    std::lock_guard lock(state.mutex);
    if (state.stopped) return;
    state.stopped = true;
    state.stopping = true;
  }
  ::shutdown(state.acceptor.native_handle(), SHUT_RDWR);
  state.accepting.join();
  beast::error_code ignored;
  state.acceptor.close(ignored);
  {
    std::lock_guard lock(state.mutex);
    for (const auto& connection : state.waiting) ::close(connection.fd);
    state.waiting.clear();
    state.countOverflow();
    // A blocked read returns at once; a request being handled is still answered.
    for (const auto& [fd, idle] : state.serving) ::shutdown(fd, SHUT_RD);
  }
  state.wake.notify_all();
  for (auto& worker : state.workers) worker.join();
}

}  // namespace server
