// Each payment is one call: a fresh idle connection or a new one (resolve, connect, TLS
// handshake), the request written, the answer read. Only a failure before the request is written
// proves that the provider never saw it; a connection the provider closed under the call makes
// the outcome unknown, never retried.
#include "server/wallet/payment_sender.h"

#include <openssl/err.h>
#include <sys/socket.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cerrno>
#include <chrono>
#include <optional>
#include <type_traits>

#include "server/wallet/idle_connections.h"
#include "server/wallet/payment_description.h"

namespace server {

namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Request = http::request<http::string_body>;

// Above the payments that wait at once.
constexpr std::size_t kMaxIdle = 1024;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// False when the provider has closed the idle connection or sent something unasked.
bool quietAndOpen(tcp::socket& socket) {
  char byte = 0;
  const auto got = ::recv(socket.native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

class PaymentSender::Channel {
 public:
  virtual ~Channel() = default;
  virtual void send(Request request, Done done) = 0;
};

namespace {

template <class Stream>
class Pool;

template <class Stream>
class Call : public std::enable_shared_from_this<Call<Stream>> {
 public:
  Call(std::shared_ptr<Pool<Stream>> pool, Request request, PaymentSender::Done done)
      : pool_(std::move(pool)), request_(std::move(request)), done_(std::move(done)) {}

  void start() {
    stream_ = pool_->takeIdle();
    if (stream_) return write();
    stream_ = pool_->open();
    resolver_.emplace(lowest().get_executor());
    resolver_->async_resolve(
        pool_->address.host, pool_->address.port,
        [self = this->shared_from_this()](const beast::error_code& error,
                                          const tcp::resolver::results_type& found) {
          if (error) return self->unsent("resolving", error);
          self->lowest().expires_after(self->pool_->timeout);
          self->lowest().async_connect(
              found, [self](const beast::error_code& failed, const tcp::endpoint&) {
                if (failed) return self->unsent("connecting", failed);
                beast::error_code ignored;
                self->lowest().socket().set_option(tcp::no_delay(true), ignored);
                self->handshake();
              });
        });
  }

 private:
  beast::tcp_stream& lowest() { return beast::get_lowest_layer(*stream_); }

  void handshake() {
    if constexpr (std::is_same_v<Stream, PlainStream>) {
      write();
    } else {
      const auto& host = pool_->address.host;
      if (!SSL_set_tlsext_host_name(stream_->native_handle(), host.c_str())) {
        return unsent("TLS", beast::error_code{static_cast<int>(::ERR_get_error()),
                                               net::error::get_ssl_category()});
      }
      stream_->set_verify_callback(ssl::host_name_verification(host));
      lowest().expires_after(pool_->timeout);
      stream_->async_handshake(ssl::stream_base::client,
                               [self = this->shared_from_this()](const beast::error_code& error) {
                                 if (error) return self->unsent("TLS handshake", error);
                                 self->write();
                               });
    }
  }

  void write() {
    serializer_.emplace(request_);
    if constexpr (std::is_same_v<Stream, PlainStream>) {
      // Written at once when the socket takes it whole, as it nearly always does: the thread
      // that starts the payment then hands an I/O thread only the wait for the answer.
      auto& socket = lowest().socket();
      beast::error_code error;
      socket.non_blocking(true, error);
      if (!error) http::write(socket, *serializer_, error);
      if (!error) return read();
      if (error != net::error::would_block) return lost("writing", error);
    }
    lowest().expires_after(pool_->timeout);
    http::async_write(
        *stream_, *serializer_,
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
          if (error) return self->lost("writing", error);
          self->read();
        });
  }

  void read() {
    lowest().expires_after(pool_->timeout);
    http::async_read(
        *stream_, buffer_, response_,
        [self = this->shared_from_this()](const beast::error_code& error, std::size_t) {
          if (error) return self->lost("reading the answer", error);
          self->answered();
        });
  }

  void answered() {
    lowest().expires_never();
    if (response_.keep_alive() && buffer_.size() == 0) pool_->giveBack(std::move(stream_));
    finish({static_cast<int>(response_.result_int()), std::move(response_.body()), {}, false});
  }

  void unsent(const char* step, const beast::error_code& error) {
    finish({0, {}, std::string{step} + ": " + error.message(), true});
  }

  void lost(const char* step, const beast::error_code& error) {
    finish({0, {}, std::string{step} + ": " + error.message(), false});
  }

  void finish(const ProviderAnswer& answer) {
    stream_.reset();
    auto done = std::move(done_);
    done(paymentOutcome(answer));
  }

  std::shared_ptr<Pool<Stream>> pool_;
  Request request_;
  std::optional<http::request_serializer<http::string_body>> serializer_;
  PaymentSender::Done done_;
  std::unique_ptr<Stream> stream_;
  std::optional<tcp::resolver> resolver_;
  beast::flat_buffer buffer_;
  http::response<http::string_body> response_;
};

template <class Stream>
class Pool final : public PaymentSender::Channel,
                   public std::enable_shared_from_this<Pool<Stream>> {
 public:
  const ProviderAddress address;
  const std::chrono::milliseconds timeout;

  Pool(net::io_context& io, ProviderAddress where, std::chrono::milliseconds timeout)
      : address(std::move(where)), timeout(timeout), io_(io) {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      tls_.emplace(ssl::context::tls_client);
      tls_->set_options(ssl::context::no_sslv2 | ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                        ssl::context::no_tlsv1_1);
      tls_->set_default_verify_paths();
      tls_->set_verify_mode(ssl::verify_peer);
    }
  }

  void send(Request request, PaymentSender::Done done) override {
    std::make_shared<Call<Stream>>(this->shared_from_this(), std::move(request), std::move(done))
        ->start();
  }

  // A fresh idle connection the provider has not closed, or null.
  std::unique_ptr<Stream> takeIdle() {
    return idle_.take(
        [](Stream& stream) { return quietAndOpen(beast::get_lowest_layer(stream).socket()); });
  }

  void giveBack(std::unique_ptr<Stream> stream) { idle_.giveBack(std::move(stream)); }

  // Unconnected, on a strand of its own.
  std::unique_ptr<Stream> open() {
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      return std::make_unique<Stream>(net::make_strand(io_), *tls_);
    } else {
      return std::make_unique<Stream>(net::make_strand(io_));
    }
  }

 private:
  net::io_context& io_;
  std::optional<ssl::context> tls_;
  IdleConnections<Stream> idle_{kMaxIdle};
};

}  // namespace

PaymentSender::PaymentSender(net::io_context& io, const WalletProviderConfig& config)
    : config_(config), address_(parseProviderAddress(config.baseUrl)) {
  if (address_.https) {
    channel_ = std::make_shared<Pool<TlsStream>>(io, address_, config.timeout);
  } else {
    channel_ = std::make_shared<Pool<PlainStream>>(io, address_, config.timeout);
  }
}

PaymentSender::~PaymentSender() = default;

void PaymentSender::send(const std::string& gamertag, std::int64_t sats, std::int64_t payoutId,
                         Done done) {
  const nlohmann::json body = {
      {"gamertag", gamertag},
      {"amount", std::to_string(sats * 1000)},
      {"description", paymentDescription(config_.paymentDescription, payoutId)}};
  Request request{http::verb::post, address_.pathPrefix + config_.sendPaymentPath, 11};
  request.set(http::field::host, address_.hostAndPort);
  request.set(http::field::user_agent, "satsferry-server");
  request.set(http::field::content_type, "application/json");
  request.set("apikey", config_.apiKey);
  request.keep_alive(true);
  request.body() = body.dump();
  request.prepare_payload();
  channel_->send(std::move(request), std::move(done));
}

}  // namespace server
