// Wires the HTTP routes to the ledger: limits, session checks, envelopes, metrics and the
// payout reconciler.
#include "server/server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "server/api/client_api.h"
#include "server/api/service_endpoints.h"
#include "server/auth/rate_limiter.h"
#include "server/http/envelope.h"
#include "server/http/request_fields.h"
#include "server/http/wide_backlog.h"

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool isLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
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
        wallet(config.wallet),
        payouts(book, wallet, metrics, this->clock, config.limits.dailyWithdrawCapSats),
        tickets(config.sessionSecret.empty() ? platform::secureRandomHex(32) : config.sessionSecret,
                config.sessionLifetime, this->clock),
        playerLimits(config.limits.requestsPerSecond, config.limits.requestBurst),
        loginLimits(config.limits.loginsPerSecond, config.limits.loginBurst),
        services{config,  this->clock, *database, accounts, ledger, leaderboards,
                 wallets, payouts,     wallet,    tickets,  metrics} {}

  void handleClient(const httplib::Request& request, httplib::Response& response);
  void answerError(const httplib::Request& request, httplib::Response& response,
                   const ApiError& error);
  void route(httplib::Server& http);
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
  WalletClient wallet;
  PayoutService payouts;
  SessionTickets tickets;
  RateLimiter playerLimits;
  RateLimiter loginLimits;
  Services services;

  std::unique_ptr<httplib::Server> http;
  int port = 0;
  std::thread listener;
  std::thread reconciler;
  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;
};

void Server::Running::answerError(const httplib::Request& request, httplib::Response& response,
                                  const ApiError& error) {
  const bool asSuccess = request.get_header_value("X-ReportErrorAsSuccess") == "true";
  response.status = asSuccess ? 200 : error.httpStatus;
  if (error.retryAfterSeconds > 0) {
    response.set_header("Retry-After", std::to_string(error.retryAfterSeconds));
  }
  response.set_content(errorEnvelope(error).dump(), "application/json");
}

void Server::Running::handleClient(const httplib::Request& request, httplib::Response& response) {
  const auto started = SteadyClock::now();
  const std::string method = request.matches[1];
  const ClientMethod* found = findClientMethod(method);
  const std::string route = found ? "/Client/" + method : "/Client/unknown";
  try {
    if (found == nullptr) throw api_errors::notFound();
    std::string playerId;
    if (found->needsSession) {
      const auto ticket = request.get_header_value("X-Authorization");
      if (ticket.empty()) throw api_errors::notAuthenticated();
      auto verified = tickets.verify(ticket);
      if (!verified) throw api_errors::invalidSessionTicket();
      playerId = std::move(*verified);
      if (const int wait = playerLimits.admit(playerId)) throw api_errors::rateLimited(wait);
    } else if (const int wait = loginLimits.admit(request.remote_addr)) {
      throw api_errors::rateLimited(wait);
    }
    const auto body = parseRequestObject(request.body);
    response.status = 200;
    response.set_content(okEnvelope(found->handle(services, playerId, body)), "application/json");
  } catch (const ApiError& error) {
    answerError(request, response, error);
  } catch (const DatabaseError& error) {
    Log::error("{} failed: database: {}", route, error.what());
    metrics.countFailure("database");
    answerError(request, response, api_errors::serviceUnavailable());
  } catch (const std::exception& error) {
    Log::error("{} failed: {}", route, error.what());
    metrics.countFailure("internal");
    ApiError internal(500, "InternalServerError", 1110, "Internal server error");
    answerError(request, response, internal);
  }
  metrics.countRequest(route, response.status,
                       std::chrono::duration<double>(SteadyClock::now() - started).count());
}

void Server::Running::route(httplib::Server& server) {
  server.Post(R"(/Client/([A-Za-z]+))",
              [this](const auto& request, auto& response) { handleClient(request, response); });
  server.Get("/api/ip", [this](const auto&, auto& response) {
    const auto answer = worldTime(services);
    response.set_content(answer.body, answer.contentType.c_str());
  });
  server.Put(R"(/.+\.json)", [this](const auto& request, auto& response) {
    const auto started = SteadyClock::now();
    const auto answer = [&] {
      try {
        return putUserRecord(services, request.path, request.body);
      } catch (const std::exception& error) {
        Log::error("user record write failed: {}", error.what());
        return PlainAnswer{503, R"({"error":"unavailable"})"};
      }
    }();
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
    metrics.countRequest("/user-record", response.status,
                         std::chrono::duration<double>(SteadyClock::now() - started).count());
  });
  server.Get("/healthz", [this](const auto&, auto& response) {
    const auto answer = health(services);
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
  });
  server.Get("/metrics", [this](const auto&, auto& response) {
    response.set_content(metrics.render(), "text/plain; version=0.0.4");
  });
  server.set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (!response.body.empty()) return;
    if (response.status == 413) {
      answerError(request, response, api_errors::bodyTooLarge(config.maxBodyBytes));
    } else if (response.status == 404) {
      answerError(request, response, api_errors::notFound());
    } else {
      response.set_content(
          nlohmann::json{{"code", response.status}, {"status", statusText(response.status)}}.dump(),
          "application/json");
    }
  });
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
  if (config_.sessionSecret.empty()) {
    Log::warning("no session secret set: tickets last until this process stops");
  }
  std::unique_ptr<Running> running;
  try {
    running = std::make_unique<Running>(config_, clock_);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string{"cannot open the database: "} + error.what());
  }
  std::function<bool()> widenBacklog;
  if (tls) {
    auto secure = std::make_unique<WideBacklog<httplib::SSLServer>>(config_.tlsCertificate.c_str(),
                                                                    config_.tlsPrivateKey.c_str());
    if (!secure->is_valid()) {
      throw std::runtime_error("cannot load the TLS certificate " + config_.tlsCertificate +
                               " and its key");
    }
    widenBacklog = [raw = secure.get()] { return raw->widenBacklog(); };
    running->http = std::move(secure);
  } else {
    auto plain = std::make_unique<WideBacklog<httplib::Server>>();
    widenBacklog = [raw = plain.get()] { return raw->widenBacklog(); };
    running->http = std::move(plain);
  }
  auto& http = *running->http;
  const auto threads = static_cast<std::size_t>(config_.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_payload_max_length(config_.maxBodyBytes);
  http.set_read_timeout(config_.readTimeout);
  http.set_write_timeout(config_.writeTimeout);
  http.set_keep_alive_max_count(100000);
  http.set_tcp_nodelay(true);
  running->route(http);

  // Payouts a stopped process left mid-call are held before anything new is paid.
  running->payouts.reconcile(config_.payoutAbandonedAfter);

  running->port =
      config_.listenPort == 0
          ? http.bind_to_any_port(config_.listenHost)
          : (http.bind_to_port(config_.listenHost, config_.listenPort) ? config_.listenPort : -1);
  if (running->port <= 0) {
    throw std::runtime_error("cannot listen on " + config_.listenHost + ":" +
                             std::to_string(config_.listenPort));
  }
  if (!widenBacklog()) Log::warning("cannot widen the listen backlog");
  running->listener = listenInBackground(http);
  running->reconciler = std::thread([raw = running.get()] { raw->reconcileLoop(); });
  Log::info("rewards server listening on {}:{} with the {} database", config_.listenHost,
            running->port, running->database->kind());
  running_ = std::move(running);
}

void Server::stop() {
  if (!running_) return;
  running_->http->stop();
  running_->listener.join();
  {
    std::lock_guard lock(running_->stopMutex);
    running_->stopping = true;
  }
  running_->stopSignal.notify_all();
  running_->reconciler.join();
  running_.reset();
}

int Server::port() const {
  return running_ ? running_->port : 0;
}

std::string Server::baseUrl() const {
  const bool tls = !config_.tlsCertificate.empty();
  const auto host = config_.listenHost.find(':') != std::string::npos
                        ? "[" + config_.listenHost + "]"
                        : config_.listenHost;
  return (tls ? "https://" : "http://") + host + ":" + std::to_string(port()) + "/";
}

}  // namespace server
