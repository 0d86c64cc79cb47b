// Wires the HTTP routes to the ledger: limits, session checks, envelopes, metrics on the admin
// listener and the payout reconciler.
#include "server/server.h"

#include <boost/asio/io_context.hpp>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "server/api/client_api.h"
#include "server/api/service_endpoints.h"
#include "server/auth/rate_limiter.h"
#include "server/http/client_address.h"
#include "server/http/envelope.h"
#include "server/http/http_listener.h"
#include "server/http/request_fields.h"
#include "server/http/worker_pool.h"
#include "server/ledger/payout_controls.h"
#include "server/metrics/payout_gauges.h"
#include "server/metrics/run_queue_gauge.h"
#include "server/wallet/payment_description.h"
#include "server/web/static_files.h"

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How soon a player disabled through another process loses the sessions it holds here.
constexpr std::chrono::seconds kDisabledPlayersRefresh{1};

// The admin listener serves a scrape now and then.
constexpr int kAdminThreads = 4;
constexpr std::size_t kAdminMaxBodyBytes = 4096;

bool isLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

// "HOST:PORT", an IPv6 host in brackets.
std::string hostAndPort(const std::string& host, int port) {
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

}  // namespace

struct Server::Running {
  Running(const ServerConfig& config, const Clock& clock)
      : config(config),
        clock(clock, config.dayUtcOffset),
        database(openDatabase(config.database, config.databaseConnections)),
        accounts(*database, this->clock),
        ledger(*database, this->clock),
        leaderboards(*database),
        wallets(*database, this->clock),
        book(*database, this->clock),
        controls(*database, this->clock),
        wallet(config.wallet),
        payouts(book, wallet, metrics, this->clock, withdrawalCaps(config.limits)),
        sender(io, config.wallet),
        settlements(static_cast<std::size_t>(config.paymentThreads)),
        payer(payouts, sender, settlements),
        tickets(config.sessionSecret.empty() ? platform::secureRandomHex(32) : config.sessionSecret,
                config.sessionLifetime, this->clock),
        playerLimits(config.limits.requestsPerSecond, config.limits.requestBurst),
        loginLimits(config.limits.loginsPerSecond, config.limits.loginBurst),
        codeExchanges(config.limits.codeExchangesPerSecond, config.limits.codeExchangeBurst),
        wheel(*database, this->clock,
              config.wheel.prizesFile.empty()
                  ? std::nullopt
                  : std::optional<WheelTable>{loadWheelTable(config.wheel.prizesFile)},
              config.wheel.spinsPerDay),
        verification(*database, this->clock, config, ledger, metrics, config.verify.workers),
        states(*database, this->clock),
        disabled(states, kDisabledPlayersRefresh),
        services{config,  this->clock,  *database, accounts, ledger,       leaderboards,
                 wallets, payouts,      payer,     wallet,   tickets,      metrics,
                 wheel,   verification, states,    disabled, codeExchanges} {
    leaderboards.recomputeScores();
  }

  void serve(const HttpRequest& request, const HttpReply& reply);
  // Every route but the Client API's.
  HttpResponse route(const HttpRequest& request);
  // The admin listener's routes.
  HttpResponse adminRoute(const HttpRequest& request);
  HttpResponse metricsPage();
  // The player of the request's session ticket, within its rate; throws ApiError otherwise.
  std::string signedInPlayer(const HttpRequest& request);
  void handleClient(const HttpRequest& request, std::string_view method, const HttpReply& reply);
  // The envelope of the data `produce` gives, or of the error it throws.
  HttpResponse clientAnswer(const std::string& route, bool asSuccess,
                            const std::function<nlohmann::json()>& produce);
  HttpResponse putUserRecord(const HttpRequest& request);
  HttpResponse refuse(int status) const;
  void reconcileLoop();

  const ServerConfig& config;
  ServerClock clock;
  std::unique_ptr<Database> database;
  Metrics metrics;
  PlayerAccounts accounts;
  SatsLedger ledger;
  Leaderboards leaderboards;
  WalletLinks wallets;
  PayoutBook book;
  PayoutControls controls;
  // Run by the players' listener's I/O threads; the provider's payments are called on it too.
  boost::asio::io_context io;
  WalletClient wallet;
  PayoutService payouts;
  PaymentSender sender;
  // Where a payment the provider refused or left unclear is refunded or held.
  WorkerPool settlements;
  PayoutPayer payer;
  SessionTickets tickets;
  RateLimiter playerLimits;
  RateLimiter loginLimits;
  RateLimiter codeExchanges;
  WheelSpins wheel;
  Verification verification;
  PlayerStates states;
  DisabledPlayers disabled;
  Services services;
  // The game's page, when web_root is set.
  std::optional<StaticFiles> webFiles;

  std::unique_ptr<HttpListener> http;
  std::unique_ptr<HttpListener> admin;
  std::thread reconciler;
  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
};

namespace {

HttpResponse errorAnswer(const ApiError& error, bool asSuccess) {
  HttpResponse response{asSuccess ? 200 : error.httpStatus, errorEnvelope(error).dump()};
  if (error.retryAfterSeconds > 0) {
    response.headers.emplace_back("Retry-After", std::to_string(error.retryAfterSeconds));
  }
  return response;
}

}  // namespace

std::string Server::Running::signedInPlayer(const HttpRequest& request) {
  const auto ticket = request.header("X-Authorization");
  if (ticket.empty()) throw api_errors::notAuthenticated();
  auto playerId = tickets.verify(ticket);
  if (!playerId) throw api_errors::invalidSessionTicket();
  if (disabled.contains(*playerId)) throw api_errors::accountBanned();
  if (const int wait = playerLimits.admit(*playerId)) throw api_errors::rateLimited(wait);
  return std::move(*playerId);
}

HttpResponse Server::Running::clientAnswer(const std::string& route, bool asSuccess,
                                           const std::function<nlohmann::json()>& produce) {
  try {
    return {200, okEnvelope(produce())};
  } catch (const ApiError& error) {
    return errorAnswer(error, asSuccess);
  } catch (const DatabaseError& error) {
    Log::error("{} failed: database: {}", route, error.what());
    metrics.countFailure("database");
    return errorAnswer(api_errors::serviceUnavailable(), asSuccess);
  } catch (const std::exception& error) {
    Log::error("{} failed: {}", route, error.what());
    metrics.countFailure("internal");
    return errorAnswer(ApiError(500, "InternalServerError", 1110, "Internal server error"),
                       asSuccess);
  }
}

void Server::Running::handleClient(const HttpRequest& request, std::string_view method,
                                   const HttpReply& reply) {
  const auto started = SteadyClock::now();
  const ClientMethod* found = findClientMethod(method);
  const std::string route = found ? "/Client/" + std::string{method} : "/Client/unknown";
  const bool asSuccess = request.header("X-ReportErrorAsSuccess") == "true";
  const auto send = [this, route, started, reply](HttpResponse response) {
    metrics.countRequest(route, response.status,
                         std::chrono::duration<double>(SteadyClock::now() - started).count());
    reply(std::move(response));
  };
  ApiAnswer::Start later;
  auto response = clientAnswer(route, asSuccess, [&] {
    if (found == nullptr) throw api_errors::notFound();
    std::string playerId;
    if (found->needsSession) {
      playerId = signedInPlayer(request);
    } else if (const int wait = loginLimits.admit(clientAddress(request.remoteAddress(),
                                                                request.header("X-Forwarded-For"),
                                                                config.trustedProxies))) {
      throw api_errors::rateLimited(wait);
    }
    auto answer = found->handle(services, playerId, parseRequestObject(request.body()));
    later = std::move(answer.start);
    return std::move(answer.data);
  });
  if (!later) return send(std::move(response));
  later([this, route, asSuccess, send](const ApiAnswer::Produce& produce) {
    send(clientAnswer(route, asSuccess, produce));
  });
}

HttpResponse Server::Running::putUserRecord(const HttpRequest& request) {
  const auto started = SteadyClock::now();
  auto response = [&] {
    try {
      return server::putUserRecord(services, signedInPlayer(request), request.path(),
                                   request.body());
    } catch (const ApiError& error) {
      return errorAnswer(error, false);
    } catch (const std::exception& error) {
      Log::error("user record write failed: {}", error.what());
      return HttpResponse{503, R"({"error":"unavailable"})"};
    }
  }();
  metrics.countRequest("/user-record", response.status,
                       std::chrono::duration<double>(SteadyClock::now() - started).count());
  return response;
}

void Server::Running::serve(const HttpRequest& request, const HttpReply& reply) {
  constexpr std::string_view kClientPrefix = "/Client/";
  const auto& path = request.path();
  if (request.method() == "POST" && path.starts_with(kClientPrefix)) {
    return handleClient(request, std::string_view{path}.substr(kClientPrefix.size()), reply);
  }
  reply(route(request));
}

HttpResponse Server::Running::route(const HttpRequest& request) {
  const auto method = request.method();
  const auto& path = request.path();
  if (method == "PUT" && path.size() > 6 && path.ends_with(".json")) return putUserRecord(request);
  if (method == "GET") {
    if (path == "/api/ip") return worldTime(services);
    if (path == "/healthz") return health(services);
    if (webFiles && path == kPageSettingsPath) return pageSettings(services);
    if (webFiles) return webFiles->get(request);
  }
  if (webFiles && webFiles->serves(path)) {
    auto response = refuse(405);
    response.headers.emplace_back("Allow", "GET, HEAD");
    return response;
  }
  return refuse(404);
}

HttpResponse Server::Running::adminRoute(const HttpRequest& request) {
  if (request.method() == "GET" && request.path() == "/metrics") return metricsPage();
  return refuse(404);
}

HttpResponse Server::Running::metricsPage() {
  const PayoutGauges gauges{controls.paused(), book.heldCount(),
                            controls.budgetLeftToday(config.limits.dailyPayoutBudgetSats)};
  return {200,
          metrics.render() + renderPayoutGauges(gauges) +
              renderRunQueueDepth(verification.queue.depth()),
          "text/plain; version=0.0.4"};
}

HttpResponse Server::Running::refuse(int status) const {
  if (status == 413) return errorAnswer(api_errors::bodyTooLarge(config.maxBodyBytes), false);
  if (status == 404) return errorAnswer(api_errors::notFound(), false);
  return {status, nlohmann::json{{"code", status}, {"status", statusText(status)}}.dump()};
}

void Server::Running::reconcileLoop() {
  std::unique_lock lock(stopMutex);
  while (!stopping) {
    lock.unlock();
    try {
      const auto report = payouts.reconcile(config.payoutAbandonedAfter);
      if (report.newlyHeld + report.paid + report.refunded > 0) {
        Log::info("reconciled payouts: {} held, {} paid, {} refunded, {} wait for an operator",
                  report.newlyHeld, report.paid, report.refunded, report.stillHeld);
      }
    } catch (const std::exception& error) {
      Log::warning("payout reconciliation failed: {}", error.what());
    }
    lock.lock();
    stopSignal.wait_for(lock, config.reconcileInterval, [this] { return stopping; });
  }
}

Server::Server(ServerConfig config, Clock clock)
    : config_(std::move(config)),
      clock_(clock ? std::move(clock) : Clock{[] { return std::chrono::system_clock::now(); }}) {}

Server::~Server() {
  stop();
}

void Server::start() {
  if (running_) return;
  const bool tls = !config_.tlsCertificate.empty() || !config_.tlsPrivateKey.empty();
  if (!tls && !isLoopback(config_.listenHost)) {
    throw std::runtime_error(
        "plain HTTP is served on loopback only: give tls_certificate and "
        "tls_private_key to listen on " +
        config_.listenHost);
  }
  validateVerifySettings(config_.verify);
  validatePaymentDescription(config_.wallet.paymentDescription);
  if (config_.verify.workers == 0 && config_.database.starts_with("sqlite:")) {
    throw std::runtime_error(
        "verify.workers must be at least 1 on SQLite: only this process can verify its runs");
  }
  if (config_.sessionSecret.empty()) {
    Log::warning("no session secret set: tickets last until this process stops");
  }
  std::unique_ptr<Running> running;
  try {
    running = std::make_unique<Running>(config_, clock_);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string{"cannot open the database: "} + error.what());
  }
  if (!config_.webRoot.empty()) {
    running->webFiles.emplace(config_.webRoot,
                              [raw = running.get()](int status) { return raw->refuse(status); });
  }
  // Payouts a stopped process left mid-call are held before anything new is paid.
  running->payouts.reconcile(config_.payoutAbandonedAfter);

  HttpListenerOptions listening;
  listening.host = config_.listenHost;
  listening.port = config_.listenPort;
  listening.ioThreads = config_.ioThreads;
  listening.io = &running->io;
  listening.workers = config_.threads;
  listening.maxConnections = config_.maxConnections;
  listening.maxConnectionsPerAddress = config_.maxConnectionsPerAddress;
  listening.uncappedAddresses = config_.trustedProxies;
  listening.maxBodyBytes = config_.maxBodyBytes;
  listening.readTimeout = config_.readTimeout;
  listening.writeTimeout = config_.writeTimeout;
  listening.tlsCertificate = config_.tlsCertificate;
  listening.tlsPrivateKey = config_.tlsPrivateKey;
  auto* raw = running.get();
  running->http = std::make_unique<HttpListener>(
      std::move(listening),
      [raw](const HttpRequest& request, const HttpReply& reply) { raw->serve(request, reply); },
      [raw](int status) { return raw->refuse(status); });
  // Metrics are for the operator: scraped on an address of their own, never the players'.
  HttpListenerOptions admin;
  admin.host = config_.adminHost;
  admin.port = config_.adminPort;
  admin.workers = kAdminThreads;
  admin.maxBodyBytes = kAdminMaxBodyBytes;
  admin.readTimeout = config_.readTimeout;
  admin.writeTimeout = config_.writeTimeout;
  running->admin = std::make_unique<HttpListener>(
      std::move(admin), [raw](const HttpRequest& request) { return raw->adminRoute(request); },
      [raw](int status) { return raw->refuse(status); });
  running->reconciler = std::thread([raw = running.get()] { raw->reconcileLoop(); });
  Log::info("rewards server listening on {}:{} with the {} database, metrics on {}:{}",
            config_.listenHost, running->http->port(), running->database->kind(), config_.adminHost,
            running->admin->port());
  running_ = std::move(running);
}

void Server::stop() {
  if (!running_) return;
  // Requests waiting for a verdict answer at once that their run is queued.
  running_->verification.pool.stop();
  // Answers every request in flight, withdrawals waiting for the provider too.
  running_->http->stop();
  running_->admin->stop();
  running_->settlements.join();
  {
    std::lock_guard lock(running_->stopMutex);
    running_->stopping = true;
  }
  running_->stopSignal.notify_all();
  running_->reconciler.join();
  running_.reset();
}

int Server::port() const {
  return running_ ? running_->http->port() : 0;
}

std::string Server::baseUrl() const {
  const bool tls = !config_.tlsCertificate.empty();
  return (tls ? "https://" : "http://") + hostAndPort(config_.listenHost, port()) + "/";
}

std::string Server::metricsUrl() const {
  return "http://" + hostAndPort(config_.adminHost, running_ ? running_->admin->port() : 0) +
         "/metrics";
}

}  // namespace server
