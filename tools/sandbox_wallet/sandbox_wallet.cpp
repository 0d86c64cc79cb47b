// The sandbox wallet's HTTP API on cpp-httplib: the provider's paths and answer shapes, with the
// PKCE S256 check at the token exchange and a ledger of every payment it was asked for.
#include "tools/sandbox_wallet/sandbox_wallet.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "tools/sandbox_wallet/authorize_page.h"
#include "tools/sandbox_wallet/wide_backlog.h"

namespace tools {

namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kCodeLifetime = std::chrono::minutes{10};
constexpr std::size_t kMaxDescription = 150;
// Enough for every request of a benchmark at 256 connections, timed-out payments included.
constexpr std::size_t kThreads = 320;

struct PendingCode {
  AuthorizeRequest request;
  std::string gamertag;
  std::string email;
  SteadyClock::time_point expires;
};

void answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& message) {
  answer(response, status, {{"success", false}, {"message", message}});
}

std::string userIdOf(const std::string& gamertag) {
  return platform::toHex(platform::sha256(gamertag)).substr(0, 32);
}

std::string withQuery(const std::string& address, const std::string& query) {
  return address + (address.find('?') == std::string::npos ? "?" : "&") + query;
}

}  // namespace

std::optional<PaymentMode> paymentModeFromName(const std::string& name) {
  static const std::map<std::string, PaymentMode> kModes = {{"settle", PaymentMode::Settle},
                                                            {"fail", PaymentMode::Fail},
                                                            {"error", PaymentMode::Error},
                                                            {"timeout", PaymentMode::Timeout},
                                                            {"pending", PaymentMode::Pending}};
  const auto found = kModes.find(name);
  return found == kModes.end() ? std::nullopt : std::optional{found->second};
}

std::string paymentModeName(PaymentMode mode) {
  switch (mode) {
    case PaymentMode::Settle:
      return "settle";
    case PaymentMode::Fail:
      return "fail";
    case PaymentMode::Error:
      return "error";
    case PaymentMode::Timeout:
      return "timeout";
    case PaymentMode::Pending:
      return "pending";
  }
  return "settle";
}

struct SandboxWallet::State {
  explicit State(SandboxWalletConfig config) : config(std::move(config)) {}

  void route();
  void authorize(const httplib::Request& request, httplib::Response& response);
  void approve(const httplib::Request& request, httplib::Response& response);
  void token(const httplib::Request& request, httplib::Response& response);
  void user(const httplib::Request& request, httplib::Response& response);
  void sendPayment(const httplib::Request& request, httplib::Response& response);
  void transaction(const httplib::Request& request, httplib::Response& response);
  void control(const httplib::Request& request, httplib::Response& response);
  void listPayments(const httplib::Request& request, httplib::Response& response);
  bool keyAccepted(const httplib::Request& request, httplib::Response& response) const;
  std::string issueCode(const AuthorizeRequest& request, const std::string& gamertag,
                        const std::string& email);
  void record(const SandboxPayment& payment);
  // Sleeps `duration` unless the wallet stops first.
  void pause(std::chrono::milliseconds duration);

  SandboxWalletConfig config;
  WideBacklog<httplib::Server> http;
  std::thread listener;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, PendingCode> codes;
  std::map<std::string, std::string> tokens;  // access token -> gamertag
  std::map<std::string, std::string> emails;  // gamertag -> email
  std::vector<SandboxPayment> payments;
};

bool SandboxWallet::State::keyAccepted(const httplib::Request& request,
                                       httplib::Response& response) const {
  if (platform::constantTimeEquals(request.get_header_value("apikey"), config.apiKey)) {
    return true;
  }
  refuse(response, 401, "Invalid API key");
  return false;
}

void SandboxWallet::State::pause(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) return;
  std::unique_lock lock(mutex);
  stopped.wait_for(lock, duration, [this] { return stopping; });
}

std::string SandboxWallet::State::issueCode(const AuthorizeRequest& request,
                                            const std::string& gamertag, const std::string& email) {
  const auto code = platform::secureRandomHex(16);
  std::lock_guard lock(mutex);
  codes[code] = PendingCode{request, gamertag, email, SteadyClock::now() + kCodeLifetime};
  emails[gamertag] = email;
  return code;
}

void SandboxWallet::State::authorize(const httplib::Request& request, httplib::Response& response) {
  const AuthorizeRequest login{
      request.get_param_value("client_id"), request.get_param_value("redirect_uri"),
      request.get_param_value("code_challenge"), request.get_param_value("state")};
  std::string problem;
  if (login.clientId != config.clientId) problem = "unknown client_id";
  if (request.get_param_value("response_type") != "code") problem = "response_type must be code";
  if (login.redirectUri.empty()) problem = "redirect_uri is missing";
  if (login.codeChallenge.size() != 43) problem = "code_challenge must be 43 characters";
  if (request.get_param_value("code_challenge_method") != "S256") {
    problem = "code_challenge_method must be S256";
  }
  if (!problem.empty()) {
    response.status = 400;
    response.set_content("Bad authorize request: " + problem + "\n", "text/plain");
    return;
  }
  if (config.autoApprove) {
    const auto code = issueCode(login, config.gamertag, config.email);
    response.set_redirect(
        withQuery(login.redirectUri,
                  "code=" + code + "&state=" + httplib::detail::encode_query_param(login.state)));
    return;
  }
  response.set_content(authorizePage(login, config.gamertag, config.email), "text/html");
}

void SandboxWallet::State::approve(const httplib::Request& request, httplib::Response& response) {
  const AuthorizeRequest login{
      request.get_param_value("client_id"), request.get_param_value("redirect_uri"),
      request.get_param_value("code_challenge"), request.get_param_value("state")};
  const auto gamertag = request.get_param_value("gamertag");
  if (login.clientId != config.clientId || login.redirectUri.empty() ||
      login.codeChallenge.size() != 43 || gamertag.empty() || gamertag.size() > 64) {
    response.status = 400;
    response.set_content("Bad approval form\n", "text/plain");
    return;
  }
  const auto state = "state=" + httplib::detail::encode_query_param(login.state);
  if (request.get_param_value("decision") != "approve") {
    response.set_redirect(withQuery(login.redirectUri, "error=access_denied&" + state));
    return;
  }
  const auto code = issueCode(login, gamertag, request.get_param_value("email"));
  response.set_redirect(withQuery(login.redirectUri, "code=" + code + "&" + state));
}

void SandboxWallet::State::token(const httplib::Request& request, httplib::Response& response) {
  const auto body = json::parse(request.body, nullptr, false);
  auto text = [&](const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string()
               ? body[key].get<std::string>()
               : std::string{};
  };
  if (text("client_id") != config.clientId ||
      !platform::constantTimeEquals(text("client_secret"), config.clientSecret)) {
    refuse(response, 401, "Invalid client credentials");
    return;
  }
  if (text("grant_type") != "authorization_code") {
    refuse(response, 400, "Unsupported grant_type");
    return;
  }
  std::optional<PendingCode> pending;
  {
    std::lock_guard lock(mutex);
    // A code is good for one exchange, whatever its outcome.
    const auto found = codes.find(text("code"));
    if (found != codes.end()) {
      pending = found->second;
      codes.erase(found);
    }
  }
  const auto challenge = platform::base64UrlEncode(platform::sha256(text("code_verifier")));
  if (!pending || pending->expires < SteadyClock::now() ||
      pending->request.redirectUri != text("redirect_uri") ||
      !platform::constantTimeEquals(challenge, pending->request.codeChallenge)) {
    refuse(response, 400, "Error validating challenge");
    return;
  }
  const auto accessToken = platform::secureRandomHex(24);
  {
    std::lock_guard lock(mutex);
    tokens[accessToken] = pending->gamertag;
  }
  answer(response, 200,
         {{"access_token", accessToken},
          {"token_type", "Bearer"},
          {"expires_in", 3600},
          {"refresh_token", platform::secureRandomHex(24)},
          {"scope", "user"}});
}

void SandboxWallet::State::user(const httplib::Request& request, httplib::Response& response) {
  if (!keyAccepted(request, response)) return;
  std::string gamertag;
  std::string email;
  {
    std::lock_guard lock(mutex);
    const auto found = tokens.find(request.get_header_value("usertoken"));
    if (found != tokens.end()) {
      gamertag = found->second;
      email = emails[gamertag];
    }
  }
  if (gamertag.empty()) {
    refuse(response, 401, "Token is either invalid or expired");
    return;
  }
  answer(response, 200,
         {{"success", true},
          {"data",
           {{"id", userIdOf(gamertag)},
            {"email", email},
            {"gamertag", gamertag},
            {"image", ""},
            {"isVerified", true},
            {"lightningAddress", gamertag + "@sandbox.invalid"},
            {"publicBio", ""}}}});
}

void SandboxWallet::State::record(const SandboxPayment& payment) {
  std::lock_guard lock(mutex);
  payments.push_back(payment);
  if (config.ledgerFile.empty()) return;
  std::ofstream out{config.ledgerFile, std::ios::app};
  out << json{{"id", payment.id},
              {"gamertag", payment.gamertag},
              {"amount", std::to_string(payment.millisats)},
              {"description", payment.description},
              {"status", payment.status}}
             .dump()
      << '\n';
}

void SandboxWallet::State::sendPayment(const httplib::Request& request,
                                       httplib::Response& response) {
  if (!keyAccepted(request, response)) return;
  PaymentMode mode;
  std::chrono::milliseconds delay;
  {
    std::lock_guard lock(mutex);
    mode = config.paymentMode;
    delay = config.paymentDelay;
  }
  pause(delay);
  const auto body = json::parse(request.body, nullptr, false);
  const auto text = [&](const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string()
               ? body[key].get<std::string>()
               : std::string{};
  };
  const auto gamertag = text("gamertag");
  const auto amount = text("amount");
  const auto description = text("description");
  std::int64_t millisats = 0;
  try {
    std::size_t used = 0;
    millisats = std::stoll(amount, &used);
    if (used != amount.size()) millisats = 0;
  } catch (const std::exception&) {
    millisats = 0;
  }
  if (gamertag.empty() || amount.empty()) {
    refuse(response, 422, "Missing parameter: gamertag and amount are required");
    return;
  }
  if (millisats < 1000 || millisats % 1000 != 0 || description.size() > kMaxDescription) {
    refuse(response, 400, "Invalid amount or description");
    return;
  }
  switch (mode) {
    case PaymentMode::Fail:
      refuse(response, 400, "Payment failed: the sandbox is set to refuse payments");
      return;
    case PaymentMode::Error:
      refuse(response, 500, "Internal error");
      return;
    default:
      break;
  }
  SandboxPayment payment{platform::secureRandomHex(12), gamertag, millisats, description,
                         mode == PaymentMode::Pending ? "pending" : "settled"};
  record(payment);
  if (mode == PaymentMode::Timeout) pause(config.hang);
  answer(response, 200,
         {{"success", true},
          {"message", mode == PaymentMode::Pending ? "Payment pending." : "Payment done."},
          {"data",
           {{"id", payment.id},
            {"status", payment.status},
            {"transactionId", payment.id},
            {"receiverId", userIdOf(gamertag)},
            {"amount", amount},
            {"comment", description},
            {"settledAt", ""}}}});
}

void SandboxWallet::State::transaction(const httplib::Request& request,
                                       httplib::Response& response) {
  if (!keyAccepted(request, response)) return;
  const std::string id = request.matches[1];
  std::string status;
  {
    std::lock_guard lock(mutex);
    for (auto& payment : payments) {
      if (payment.id != id) continue;
      // A pending sandbox payment completes by the time anyone asks about it.
      payment.status = "settled";
      status = "TRANSACTION_STATUS_COMPLETED";
    }
  }
  if (status.empty()) {
    refuse(response, 404, "Transaction not found");
    return;
  }
  answer(response, 200, {{"success", true}, {"data", {{"id", id}, {"status", status}}}});
}

void SandboxWallet::State::control(const httplib::Request& request, httplib::Response& response) {
  if (!keyAccepted(request, response)) return;
  const auto body = json::parse(request.body, nullptr, false);
  const auto mode = body.is_object() && body.contains("mode") && body["mode"].is_string()
                        ? paymentModeFromName(body["mode"].get<std::string>())
                        : std::nullopt;
  if (!mode) {
    refuse(response, 400, "mode must be settle, fail, error, timeout or pending");
    return;
  }
  const auto delay = body.value("delay_ms", 0);
  {
    std::lock_guard lock(mutex);
    config.paymentMode = *mode;
    config.paymentDelay = std::chrono::milliseconds{delay};
  }
  answer(response, 200, {{"success", true}, {"mode", paymentModeName(*mode)}});
}

void SandboxWallet::State::listPayments(const httplib::Request& request,
                                        httplib::Response& response) {
  if (!keyAccepted(request, response)) return;
  json list = json::array();
  std::lock_guard lock(mutex);
  for (const auto& payment : payments) {
    list.push_back({{"id", payment.id},
                    {"gamertag", payment.gamertag},
                    {"amount", std::to_string(payment.millisats)},
                    {"description", payment.description},
                    {"status", payment.status}});
  }
  answer(response, 200, {{"success", true}, {"data", list}});
}

void SandboxWallet::State::route() {
  auto bind = [this](void (State::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      (this->*handler)(request, response);
    };
  };
  http.Get("/v0/oauth2/authorize", bind(&State::authorize));
  http.Get("/v1/oauth2/authorize", bind(&State::authorize));
  http.Post("/v0/oauth2/approve", bind(&State::approve));
  http.Post("/v1/oauth2/token", bind(&State::token));
  http.Get("/v1/oauth2/user", bind(&State::user));
  http.Post("/v0/gamertag/send-payment", bind(&State::sendPayment));
  http.Get(R"(/v0/gamertag/transaction/([A-Za-z0-9_-]+))", bind(&State::transaction));
  http.Post("/sandbox/payment-mode", bind(&State::control));
  http.Get("/sandbox/payments", bind(&State::listPayments));
}

SandboxWallet::SandboxWallet(SandboxWalletConfig config)
    : state_(std::make_unique<State>(std::move(config))) {}

SandboxWallet::~SandboxWallet() {
  stop();
}

void SandboxWallet::start() {
  auto& state = *state_;
  if (state.listener.joinable()) return;
  if (state.config.apiKey.empty() || state.config.clientSecret.empty()) {
    throw std::runtime_error("the sandbox wallet needs an API key and a client secret");
  }
  state.http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  state.http.set_payload_max_length(64 * 1024);
  state.http.set_tcp_nodelay(true);
  state.route();
  state.port =
      state.config.port == 0
          ? state.http.bind_to_any_port(state.config.host)
          : (state.http.bind_to_port(state.config.host, state.config.port) ? state.config.port
                                                                           : -1);
  if (state.port <= 0) {
    throw std::runtime_error("the sandbox wallet cannot listen on " + state.config.host + ":" +
                             std::to_string(state.config.port));
  }
  state.http.widenBacklog();
  state.listener = listenInBackground(state.http);
  Log::info("sandbox wallet listening on {}:{}, payments {}", state.config.host, state.port,
            paymentModeName(state.config.paymentMode));
}

void SandboxWallet::stop() {
  auto& state = *state_;
  if (!state.listener.joinable()) return;
  {
    std::lock_guard lock(state.mutex);
    state.stopping = true;
  }
  state.stopped.notify_all();
  state.http.stop();
  state.listener.join();
}

int SandboxWallet::port() const {
  return state_->port;
}

std::string SandboxWallet::baseUrl() const {
  return "http://" + state_->config.host + ":" + std::to_string(state_->port) + "/";
}

void SandboxWallet::setPaymentMode(PaymentMode mode, std::chrono::milliseconds delay) {
  std::lock_guard lock(state_->mutex);
  state_->config.paymentMode = mode;
  state_->config.paymentDelay = delay;
}

std::vector<SandboxPayment> SandboxWallet::payments() const {
  std::lock_guard lock(state_->mutex);
  return state_->payments;
}

}  // namespace tools
