// Each connection is a chain of asynchronous operations on its own strand: TLS handshake, the
// wait for a request's first byte, its header and body, the answer. Only while a whole request
// is being handled does a connection use a worker thread.
#include "server/http/http_listener.h"

#include <atomic>
#include <boost/asio/defer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/url/parse.hpp>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "server/http/client_address.h"
#include "server/http/connection_limits.h"
#include "server/http/log_throttle.h"
#include "server/http/worker_pool.h"

namespace server {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using BeastRequest = http::request<http::string_body>;
using SteadyClock = std::chrono::steady_clock;

constexpr int kListenBacklog = 1024;
// What a refused request may still send before the connection closes, read so that the
// refusal is not lost to a reset.
constexpr std::size_t kDrainBytes = 1 << 20;
constexpr std::size_t kReadChunk = 1024;
// After an accept failure for want of descriptors or memory, the pause before the next try.
constexpr std::chrono::milliseconds kAcceptRetry{50};
constexpr std::chrono::seconds kAcceptFailureLogInterval{1};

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

bool isParseError(const beast::error_code& error) {
  return error.category() == beast::http::make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

// Failures that last while the process is short of descriptors or memory.
bool isResourceShortage(const beast::error_code& error) {
  return error == net::error::no_descriptors || error == net::error::no_buffer_space ||
         error == net::error::no_memory || error.value() == ENFILE;
}

}  // namespace

// What stop() needs of a connection whatever its stream.
class Connection {
 public:
  virtual ~Connection() = default;
  // Closes the connection unless it is handling or answering a request.
  virtual void closeIfIdle() = 0;
};

struct HttpListener::State {
  template <class Stream>
  class Session;

  explicit State(net::io_context* shared) : io(shared ? *shared : ownIo.emplace()) {}

  HttpListenerOptions options;
  AsyncHttpHandler handler;
  HttpRefusal refusal;
  std::optional<net::io_context> ownIo;
  net::io_context& io;
  // Keeps the I/O threads running while a handler holds the only pending work of a connection.
  net::executor_work_guard<net::io_context::executor_type> ioWork = net::make_work_guard(io);
  std::unique_ptr<ssl::context> tls;
  net::strand<net::io_context::executor_type> accepting = net::make_strand(io);
  tcp::acceptor acceptor{accepting};
  net::steady_timer acceptRetry{accepting};
  LogThrottle acceptFailures{kAcceptFailureLogInterval};
  std::optional<ConnectionLimits> limits;
  std::optional<WorkerPool> workers;
  std::vector<std::thread> ioThreads;
  int port = 0;

  std::atomic<bool> stopping{false};
  std::atomic<bool> stopped{false};
  bool swept = false;  // by stop(), on the accepting strand
  std::mutex mutex;
  std::condition_variable ended;
  std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;

  void bind();
  void accept();
  void onAccept(const beast::error_code& error, tcp::socket socket);
  void logAcceptFailure(const beast::error_code& error);
  template <class Stream, class... StreamArgs>
  void serve(const std::string& limitsKey, const tcp::endpoint& peer, StreamArgs&&... streamArgs);
  void forget(Connection* connection) {
    std::lock_guard lock(mutex);
    connections.erase(connection);
    if (connections.empty()) ended.notify_all();
  }
};

template <class Stream>
class HttpListener::State::Session final : public Connection,
                                           public std::enable_shared_from_this<Session<Stream>> {
 public:
  // `limitsKey` is what the connection caps counted; `remoteAddress` as the handler sees it.
  template <class... StreamArgs>
  Session(HttpListener::State& listener, std::string limitsKey, std::string remoteAddress,
          StreamArgs&&... streamArgs)
      : listener_(listener),
        stream_(std::forward<StreamArgs>(streamArgs)...),
        limitsKey_(std::move(limitsKey)),
        remoteAddress_(std::move(remoteAddress)) {}

  ~Session() override {
    listener_.limits->release(limitsKey_);
    listener_.forget(this);
  }

  void start() {
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
      waitForRequest();
    } else {
      lowest().expires_after(listener_.options.readTimeout);
      stream_.async_handshake(ssl::stream_base::server,
                              [self = this->shared_from_this()](const beast::error_code& error) {
                                if (!error) self->waitForRequest();
                              });
    }
  }

  void closeIfIdle() override {
    net::post(stream_.get_executor(), [self = this->shared_from_this()] {
      if (!self->busy_) self->lowest().close();
    });
  }

 private:
  beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

  // An idle keep-alive connection waits up to the read time-out for the next request's first
  // byte; from it, the whole request must arrive within the read time-out.
  void waitForRequest() {
    if (listener_.stopping) return lowest().close();
    if (buffer_.size() > 0) return readHeader();
    lowest().expires_after(listener_.options.readTimeout);
    stream_.async_read_some(
        buffer_.prepare(kReadChunk),
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t got) {
          self->buffer_.commit(got);
          if (!error) self->readHeader();
        });
  }

  void readHeader() {
    deadline_ = SteadyClock::now() + listener_.options.readTimeout;
    parser_.emplace();
    parser_->body_limit(listener_.options.maxBodyBytes);
    lowest().expires_at(deadline_);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
          if (error) return self->failed(error);
          if (beast::iequals(self->parser_->get()[http::field::expect], "100-continue") &&
              !self->parser_->is_done()) {
            return self->sendContinue();
          }
          self->readBody();
        });
  }

  void sendContinue() {
    continue_ = {http::status::continue_, 11};
    lowest().expires_at(deadline_);
    http::async_write(
        stream_, continue_,
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
          if (!error) self->readBody();
        });
  }

  void readBody() {
    if (parser_->is_done()) return dispatch();
    lowest().expires_at(deadline_);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
          if (error) return self->failed(error);
          self->dispatch();
        });
  }

  void failed(const beast::error_code& error) {
    if (error == http::error::body_limit) return refuse(413);
    if (isParseError(error)) return refuse(400);
  }

  void dispatch() {
    const auto target = boost::urls::parse_origin_form(parser_->get().target());
    if (!target) return refuse(400);
    busy_ = true;
    lowest().expires_never();
    view_.emplace(parser_->get(), *target, remoteAddress_);
    if (!listener_.workers) return handle();
    listener_.workers->post([self = this->shared_from_this()] { self->handle(); });
  }

  // On a worker thread, or on the strand when handlers never block; the strand's operations
  // wait for the answer meanwhile.
  void handle() {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    HttpReply reply = [self = this->shared_from_this(), answered](HttpResponse response) {
      if (answered->exchange(true)) return;
      // Deferred: answered on an I/O thread (by asynchronous work there, or on the strand
      // itself), it runs on that thread once the running handler returns, waking no other.
      net::defer(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
        self->answer(std::move(response));
      });
    };
    try {
      listener_.handler(*view_, reply);
    } catch (const std::exception& failure) {
      // Once answered, the request may be gone.
      if (answered->load()) {
        Log::error("a handler failed after answering: {}", failure.what());
        return;
      }
      Log::error("{} {} failed: {}", view_->method(), view_->path(), failure.what());
      reply(listener_.refusal(500));
    }
  }

  void answer(HttpResponse response) {
    const auto& request = parser_->get();
    const bool keepAlive = request.keep_alive() && !listener_.stopping;
    write(std::move(response), request.version(), keepAlive, request.method() == http::verb::head,
          [self = this->shared_from_this(), keepAlive] {
            self->view_.reset();
            if (keepAlive) self->waitForRequest();
          });
  }

  // The connection ends once the refusal is sent and what the client still sends is read.
  void refuse(int status) {
    busy_ = true;
    write(listener_.refusal(status), 11, false, false, [self = this->shared_from_this()] {
      beast::error_code ignored;
      self->lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->lowest().expires_after(self->listener_.options.readTimeout);
      self->drain(0);
    });
  }

  void drain(std::size_t drained) {
    buffer_.clear();
    if (drained >= kDrainBytes) return;
    stream_.async_read_some(buffer_.prepare(16 * 1024),
                            [self = this->shared_from_this(), drained](
                                const beast::error_code& error, std::size_t got) {
                              if (!error) self->drain(drained + got);
                            });
  }

  template <class Then>
  void write(HttpResponse response, unsigned version, bool keepAlive, bool headerOnly, Then then) {
    if (!response.file) {
      serializer_.reset();
      response_ = {};
      response_.body() = std::move(response.body);
      return send(response_, serializer_, response, version, keepAlive, headerOnly,
                  std::move(then));
    }
    fileSerializer_.reset();
    fileResponse_ = {};
    beast::file file;
    file.native_handle(response.file->release());
    beast::error_code error;
    fileResponse_.body().reset(std::move(file), error);
    if (error) {
      Log::error("cannot send a file: {}", error.message());
      return write(listener_.refusal(500), version, keepAlive, headerOnly, std::move(then));
    }
    send(fileResponse_, fileSerializer_, response, version, keepAlive, headerOnly, std::move(then));
  }

  template <class Body, class Then>
  void send(http::response<Body>& message,
            std::optional<http::response_serializer<Body>>& serializer,
            const HttpResponse& response, unsigned version, bool keepAlive, bool headerOnly,
            Then then) {
    message.result(static_cast<http::status>(response.status));
    message.version(version);
    message.set(http::field::content_type, response.contentType);
    for (const auto& [name, value] : response.headers) message.set(name, value);
    message.keep_alive(keepAlive);
    message.prepare_payload();
    // A 304 stands for the whole representation: its length is not 0.
    if (response.status == 304) message.erase(http::field::content_length);
    serializer.emplace(message);
    lowest().expires_after(listener_.options.writeTimeout);
    auto written = [self = this->shared_from_this(), then = std::move(then)](
                       const beast::error_code& error, std::size_t) {
      self->busy_ = false;
      if (!error) then();
    };
    if (headerOnly) {
      http::async_write_header(stream_, *serializer, std::move(written));
    } else {
      http::async_write(stream_, *serializer, std::move(written));
    }
  }

  HttpListener::State& listener_;
  Stream stream_;
  const std::string limitsKey_;
  const std::string remoteAddress_;
  beast::flat_buffer buffer_;
  SteadyClock::time_point deadline_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<ParsedRequest> view_;
  http::response<http::empty_body> continue_;
  http::response<http::string_body> response_;
  std::optional<http::response_serializer<http::string_body>> serializer_;
  http::response<http::file_body> fileResponse_;
  std::optional<http::response_serializer<http::file_body>> fileSerializer_;
  bool busy_ = false;  // from a whole request to its answer sent
};

void HttpListener::State::bind() {
  tcp::resolver resolver(io);
  beast::error_code error;
  const auto found =
      resolver.resolve(options.host, std::to_string(options.port), tcp::resolver::passive, error);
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

void HttpListener::State::accept() {
  acceptor.async_accept(net::make_strand(io),
                        [this](const beast::error_code& error, tcp::socket socket) {
                          onAccept(error, std::move(socket));
                        });
}

void HttpListener::State::logAcceptFailure(const beast::error_code& error) {
  const auto leftOut = acceptFailures.admit(SteadyClock::now());
  if (!leftOut) return;
  if (*leftOut == 0) {
    Log::warning("accepting a connection failed: {}", error.message());
  } else {
    Log::warning("accepting a connection failed: {} ({} more failures not logged)", error.message(),
                 *leftOut);
  }
}

// On the accepting strand, as is stop()'s sweep of the connections.
void HttpListener::State::onAccept(const beast::error_code& error, tcp::socket socket) {
  if (stopping) return;
  if (error) {
    logAcceptFailure(error);
    if (!isResourceShortage(error)) return accept();
    acceptRetry.expires_after(kAcceptRetry);
    acceptRetry.async_wait([this](const beast::error_code& cancelled) {
      if (!cancelled && !stopping) accept();
    });
    return;
  }
  beast::error_code peerError;
  const auto peer = socket.remote_endpoint(peerError);
  const auto address = canonicalAddress(peer.address().to_string()).value_or("");
  if (!peerError && limits->admit(address)) {
    socket.set_option(tcp::no_delay(true), peerError);
    if (tls) {
      serve<beast::ssl_stream<beast::tcp_stream>>(address, peer, std::move(socket), *tls);
    } else {
      serve<beast::tcp_stream>(address, peer, std::move(socket));
    }
  }
  accept();
}

template <class Stream, class... StreamArgs>
void HttpListener::State::serve(const std::string& limitsKey, const tcp::endpoint& peer,
                                StreamArgs&&... streamArgs) {
  auto session = std::make_shared<Session<Stream>>(*this, limitsKey, peer.address().to_string(),
                                                   std::forward<StreamArgs>(streamArgs)...);
  {
    std::lock_guard lock(mutex);
    connections.emplace(session.get(), session);
  }
  session->start();
}

HttpListener::HttpListener(HttpListenerOptions options, HttpHandler handler, HttpRefusal refusal)
    : HttpListener(
          std::move(options),
          [handler = std::move(handler)](const HttpRequest& request, const HttpReply& reply) {
            reply(handler(request));
          },
          std::move(refusal)) {}

HttpListener::HttpListener(HttpListenerOptions options, AsyncHttpHandler handler,
                           HttpRefusal refusal)
    : state_(std::make_unique<State>(options.io)) {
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
  state.limits.emplace(state.options.maxConnections, state.options.maxConnectionsPerAddress,
                       state.options.uncappedAddresses);
  if (!state.options.handleOnIoThreads) {
    state.workers.emplace(static_cast<std::size_t>(std::max(1, state.options.workers)));
  }
  state.accept();
  for (int i = 0; i < std::max(1, state.options.ioThreads); ++i) {
    state.ioThreads.emplace_back([&state] { state.io.run(); });
  }
}

HttpListener::~HttpListener() {
  stop();
}

int HttpListener::port() const {
  return state_->port;
}

void HttpListener::stop() {
  auto& state = *state_;
  if (state.stopped.exchange(true)) return;
  state.stopping = true;
  net::post(state.accepting, [&state] {
    beast::error_code ignored;
    state.acceptor.close(ignored);
    state.acceptRetry.cancel();
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard lock(state.mutex);
      for (const auto& [raw, connection] : state.connections) {
        if (auto alive = connection.lock()) open.push_back(std::move(alive));
      }
      state.swept = true;
    }
    // Outside the lock: dropping the last hold on a connection ends it, which takes the lock.
    for (const auto& connection : open) connection->closeIfIdle();
    open.clear();
    std::lock_guard lock(state.mutex);
    state.ended.notify_all();
  });
  {
    std::unique_lock lock(state.mutex);
    state.ended.wait(lock, [&state] { return state.swept && state.connections.empty(); });
  }
  if (state.workers) state.workers->join();
  state.ioWork.reset();
  state.io.stop();
  for (auto& thread : state.ioThreads) thread.join();
}

}  // namespace server
