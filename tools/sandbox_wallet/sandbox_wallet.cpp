// The sandbox wallet's HTTP API: the provider's paths and answer shapes, with the PKCE S256 check
// at the token exchange and a ledger of every payment it was asked for.
#include "tools/sandbox_wallet/sandbox_wallet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <boost/url/encode.hpp>
#include <boost/url/params_view.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "server/http/http_listener.h"
#include "tools/sandbox_wallet/authorize_page.h"
#include "tools/sandbox_wallet/delayed_calls.h"
#include "tools/sandbox_wallet/pending_codes.h"

namespace tools {

namespace {

using nlohmann::json;
using server::HttpRequest;
using server::HttpResponse;
using SystemClock = std::chrono::system_clock;

constexpr auto kCodeLifetime = std::chrono::minutes{10};
constexpr std::size_t kMaxDescription = 150;
constexpr std::string_view kTransactionPrefix = "/v0/gamertag/transaction/";
constexpr std::string_view kSendPaymentPath = "/v0/gamertag/send-payment";
constexpr std::string_view kIdCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
// Requests are handled on these, none waits on one: a lagging or hanging payment's answer is
// held back by a timer.
constexpr int kIoThreads = 4;

HttpResponse answer(int status, const json& body) {
  return {status, body.dump()};
}

HttpResponse refuse(int status, const std::string& message) {
  return answer(status, {{"success", false}, {"message", message}});
}

HttpResponse redirect(const std::string& location) {
  HttpResponse response{302, ""};
  response.headers.emplace_back("Location", location);
  return response;
}

// The fields of a query or of a form body; '+' reads as a space, a repeated name as its first.
class FormFields {
 public:
  explicit FormFields(std::string_view encoded) {
    boost::urls::encoding_opts options;
    options.space_as_plus = true;
    // Boost.URL 1.81 reads the query up to a NUL, past the end of a view; a string ends in one.
    const std::string text{encoded};
    for (const auto& field : boost::urls::params_view(text, options)) {
      fields_.emplace(field.key, field.value);
    }
  }
  std::string operator[](const std::string& name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? std::string{} : found->second;
  }

 private:
  std::map<std::string, std::string> fields_;
};

std::string encodeQueryValue(const std::string& value) {
  return boost::urls::encode(value, boost::urls::unreserved_chars);
}

std::string userIdOf(const std::string& gamertag) {
  return platform::toHex(platform::sha256(gamertag)).substr(0, 32);
}

std::string withQuery(const std::string& address, const std::string& query) {
  return address + (address.find('?') == std::string::npos ? "?" : "&") + query;
}

}  // namespace

std::optional<PaymentMode> paymentModeFromName(const std::string& name) {
  static const std::map<std::string, PaymentMode> kModes = {
      {"settle", PaymentMode::Settle},   {"fail", PaymentMode::Fail},
      {"error", PaymentMode::Error},     {"no-destination", PaymentMode::NoDestination},
      {"timeout", PaymentMode::Timeout}, {"pending", PaymentMode::Pending}};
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
    case PaymentMode::NoDestination:
      return "no-destination";
    case PaymentMode::Timeout:
      return "timeout";
    case PaymentMode::Pending:
      return "pending";
  }
  return "settle";
}

struct SandboxWallet::State {
  explicit State(SandboxWalletConfig given) : config(std::move(given)), codes(config.codesFile) {}

  HttpResponse authorize(const HttpRequest& request);
  HttpResponse approve(const HttpRequest& request);
  HttpResponse token(const HttpRequest& request);
  HttpResponse user(const HttpRequest& request);
  // Answers after the payment delay, a timed-out payment after `hang` as well.
  void sendPayment(const HttpRequest& request, const server::HttpReply& reply);
  HttpResponse pay(const HttpRequest& request, PaymentMode mode);
  HttpResponse transaction(const HttpRequest& request);
  HttpResponse control(const HttpRequest& request);
  HttpResponse listPayments(const HttpRequest& request);
  bool keyAccepted(const HttpRequest& request) const;
  // Exactly one of the registered return addresses.
  bool registered(const std::string& redirectUri) const {
    return std::find(config.redirectUris.begin(), config.redirectUris.end(), redirectUri) !=
           config.redirectUris.end();
  }
  HttpResponse route(const HttpRequest& request);
  std::string issueCode(const AuthorizeRequest& request, const std::string& gamertag,
                        const std::string& email);
  void record(const SandboxPayment& payment);
  // Runs `call` after `delay`, or at once when the wallet stops first.
  void after(std::chrono::milliseconds delay, std::function<void()> call);

  SandboxWalletConfig config;
  std::unique_ptr<DelayedCalls> delayed;
  std::unique_ptr<server::HttpListener> http;

  mutable std::mutex mutex;
  bool stopping = false;
  PendingCodes codes;
  std::map<std::string, std::string> tokens;  // access token -> gamertag
  std::map<std::string, std::string> emails;  // gamertag -> email
  std::vector<SandboxPayment> payments;
  int tokenRequests = 0;
};

bool SandboxWallet::State::keyAccepted(const HttpRequest& request) const {
  return platform::constantTimeEquals(request.header("apikey"), config.apiKey);
}

void SandboxWallet::State::after(std::chrono::milliseconds delay, std::function<void()> call) {
  {
    // Under the lock, so that a stop's cutShort() comes after every call it did not see.
    std::lock_guard lock(mutex);
    if (delay.count() > 0 && !stopping) return delayed->after(delay, std::move(call));
  }
  call();
}

std::string SandboxWallet::State::issueCode(const AuthorizeRequest& request,
                                            const std::string& gamertag, const std::string& email) {
  const auto code = platform::secureRandomHex(16);
  std::lock_guard lock(mutex);
  codes.add(code, PendingCode{request, gamertag, email, SystemClock::now() + kCodeLifetime});
  return code;
}

HttpResponse SandboxWallet::State::authorize(const HttpRequest& request) {
  const FormFields query(request.query());
  const AuthorizeRequest login{query["client_id"], query["redirect_uri"], query["code_challenge"],
                               query["state"]};
  std::string problem;
  if (login.clientId != config.clientId) problem = "unknown client_id";
  if (query["response_type"] != "code") problem = "response_type must be code";
  if (!registered(login.redirectUri)) problem = "redirect_uri is not registered for the client";
  if (login.codeChallenge.size() != 43) problem = "code_challenge must be 43 characters";
  if (query["code_challenge_method"] != "S256") problem = "code_challenge_method must be S256";
  if (!problem.empty()) return {400, "Bad authorize request: " + problem + "\n", "text/plain"};
  if (config.autoApprove) {
    const auto code = issueCode(login, config.gamertag, config.email);
    return redirect(
        withQuery(login.redirectUri, "code=" + code + "&state=" + encodeQueryValue(login.state)));
  }
  return {200, authorizePage(login, config.gamertag, config.email), "text/html"};
}

HttpResponse SandboxWallet::State::approve(const HttpRequest& request) {
  const FormFields form(request.body());
  const AuthorizeRequest login{form["client_id"], form["redirect_uri"], form["code_challenge"],
                               form["state"]};
  const auto gamertag = form["gamertag"];
  if (login.clientId != config.clientId || !registered(login.redirectUri) ||
      login.codeChallenge.size() != 43 || gamertag.empty() || gamertag.size() > 64) {
    return {400, "Bad approval form\n", "text/plain"};
  }
  const auto state = "state=" + encodeQueryValue(login.state);
  if (form["decision"] != "approve") {
    return redirect(withQuery(login.redirectUri, "error=access_denied&" + state));
  }
  const auto code = issueCode(login, gamertag, form["email"]);
  return redirect(withQuery(login.redirectUri, "code=" + code + "&" + state));
}

HttpResponse SandboxWallet::State::token(const HttpRequest& request) {
  {
    std::lock_guard lock(mutex);
    ++tokenRequests;
  }
  const auto body = json::parse(request.body(), nullptr, false);
  auto text = [&](const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string()
               ? body[key].get<std::string>()
               : std::string{};
  };
  if (text("client_id") != config.clientId ||
      !platform::constantTimeEquals(text("client_secret"), config.clientSecret)) {
    return refuse(401, "Invalid client credentials");
  }
  if (text("grant_type") != "authorization_code") {
    return refuse(400, "Unsupported grant_type");
  }
  std::optional<PendingCode> pending;
  {
    std::lock_guard lock(mutex);
    // A code is good for one exchange, whatever its outcome.
    pending = codes.take(text("code"));
  }
  const auto challenge = platform::base64UrlEncode(platform::sha256(text("code_verifier")));
  if (!pending || pending->expires < SystemClock::now() ||
      pending->request.redirectUri != text("redirect_uri") ||
      !platform::constantTimeEquals(challenge, pending->request.codeChallenge)) {
    return refuse(400, "Error validating challenge");
  }
  const auto accessToken = platform::secureRandomHex(24);
  {
    std::lock_guard lock(mutex);
    tokens[accessToken] = pending->gamertag;
    emails[pending->gamertag] = pending->email;
  }
  return answer(200, {{"access_token", accessToken},
                      {"token_type", "Bearer"},
                      {"expires_in", 3600},
                      {"refresh_token", platform::secureRandomHex(24)},
                      {"scope", "user"}});
}

HttpResponse SandboxWallet::State::user(const HttpRequest& request) {
  if (!keyAccepted(request)) return refuse(401, "Invalid API key");
  std::string gamertag;
  std::string email;
  {
    std::lock_guard lock(mutex);
    const auto found = tokens.find(std::string{request.header("usertoken")});
    if (found != tokens.end()) {
      gamertag = found->second;
      email = emails[gamertag];
    }
  }
  if (gamertag.empty()) {
    return refuse(401, "Token is either invalid or expired");
  }
  return answer(200, {{"success", true},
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

void SandboxWallet::State::sendPayment(const HttpRequest& request, const server::HttpReply& reply) {
  if (!keyAccepted(request)) return reply(refuse(401, "Invalid API key"));
  PaymentMode mode;
  std::chrono::milliseconds delay;
  {
    std::lock_guard lock(mutex);
    mode = config.paymentMode;
    delay = config.paymentDelay;
  }
  after(delay, [this, &request, reply, mode] {
    auto response = pay(request, mode);
    // A timed-out payment is paid, its answer held back.
    after(mode == PaymentMode::Timeout && response.status == 200 ? config.hang
                                                                 : std::chrono::milliseconds{0},
          [reply, response = std::move(response)]() mutable { reply(std::move(response)); });
  });
}

HttpResponse SandboxWallet::State::pay(const HttpRequest& request, PaymentMode mode) {
  const auto body = json::parse(request.body(), nullptr, false);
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
    return refuse(422, "Missing parameter: gamertag and amount are required");
  }
  if (millisats < 1000 || millisats % 1000 != 0 || description.size() > kMaxDescription) {
    return refuse(400, "Invalid amount or description");
  }
  switch (mode) {
    case PaymentMode::Fail:
      return refuse(400, "Payment failed: the sandbox is set to refuse payments");
    case PaymentMode::Error:
      return refuse(500, "Internal error");
    case PaymentMode::NoDestination:
      return refuse(500, "You cannot pay to this user, missing destination");
    default:
      break;
  }
  SandboxPayment payment{platform::secureRandomHex(12), gamertag, millisats, description,
                         mode == PaymentMode::Pending ? "pending" : "settled"};
  record(payment);
  return answer(200,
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

HttpResponse SandboxWallet::State::transaction(const HttpRequest& request) {
  if (!keyAccepted(request)) return refuse(401, "Invalid API key");
  const auto id = request.path().substr(kTransactionPrefix.size());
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
    return refuse(404, "Transaction not found");
  }
  return answer(200, {{"success", true}, {"data", {{"id", id}, {"status", status}}}});
}

HttpResponse SandboxWallet::State::control(const HttpRequest& request) {
  if (!keyAccepted(request)) return refuse(401, "Invalid API key");
  const auto body = json::parse(request.body(), nullptr, false);
  const auto mode = body.is_object() && body.contains("mode") && body["mode"].is_string()
                        ? paymentModeFromName(body["mode"].get<std::string>())
                        : std::nullopt;
  if (!mode) {
    return refuse(400, "mode must be settle, fail, error, no-destination, timeout or pending");
  }
  const auto delay = body.value("delay_ms", 0);
  {
    std::lock_guard lock(mutex);
    config.paymentMode = *mode;
    config.paymentDelay = std::chrono::milliseconds{delay};
  }
  return answer(200, {{"success", true}, {"mode", paymentModeName(*mode)}});
}

HttpResponse SandboxWallet::State::listPayments(const HttpRequest& request) {
  if (!keyAccepted(request)) return refuse(401, "Invalid API key");
  json list = json::array();
  std::lock_guard lock(mutex);
  for (const auto& payment : payments) {
    list.push_back({{"id", payment.id},
                    {"gamertag", payment.gamertag},
                    {"amount", std::to_string(payment.millisats)},
                    {"description", payment.description},
                    {"status", payment.status}});
  }
  return answer(200, {{"success", true}, {"data", list}});
}

HttpResponse SandboxWallet::State::route(const HttpRequest& request) {
  const auto method = request.method();
  const auto& path = request.path();
  if (method == "GET") {
    if (path == "/v0/oauth2/authorize" || path == "/v1/oauth2/authorize") return authorize(request);
    if (path == "/v1/oauth2/user") return user(request);
    if (path == "/sandbox/payments") return listPayments(request);
    if (path.starts_with(kTransactionPrefix) && path.size() > kTransactionPrefix.size() &&
        path.find_first_not_of(kIdCharacters, kTransactionPrefix.size()) == std::string::npos) {
      return transaction(request);
    }
  } else if (method == "POST") {
    if (path == "/v0/oauth2/approve") return approve(request);
    if (path == "/v1/oauth2/token") return token(request);
    if (path == "/sandbox/payment-mode") return control(request);
  }
  return refuse(404, "Not found");
}

SandboxWallet::SandboxWallet(SandboxWalletConfig config)
    : state_(std::make_unique<State>(std::move(config))) {}

SandboxWallet::~SandboxWallet() {
  stop();
}

void SandboxWallet::start() {
  auto& state = *state_;
  if (state.http) return;
  if (state.config.apiKey.empty() || state.config.clientSecret.empty()) {
    throw std::runtime_error("the sandbox wallet needs an API key and a client secret");
  }
  {
    std::lock_guard lock(state.mutex);
    state.stopping = false;
  }
  server::HttpListenerOptions options;
  options.host = state.config.host;
  options.port = state.config.port;
  options.ioThreads = kIoThreads;
  options.handleOnIoThreads = true;
  state.delayed = std::make_unique<DelayedCalls>();
  try {
    state.http = std::make_unique<server::HttpListener>(
        std::move(options),
        [&state](const HttpRequest& request, const server::HttpReply& reply) {
          if (request.method() == "POST" && request.path() == kSendPaymentPath) {
            return state.sendPayment(request, reply);
          }
          reply(state.route(request));
        },
        [](int status) {
          return refuse(status, status == 413 ? "Body too large" : "Bad request");
        });
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string{"the sandbox wallet cannot start: "} + error.what());
  }
  Log::info("sandbox wallet listening on {}:{}, payments {}", state.config.host, state.http->port(),
            paymentModeName(state.config.paymentMode));
}

void SandboxWallet::stop() {
  auto& state = *state_;
  if (!state.http) return;
  {
    std::lock_guard lock(state.mutex);
    state.stopping = true;
    state.delayed->cutShort();
  }
  state.http.reset();
  state.delayed.reset();
}

int SandboxWallet::port() const {
  return state_->http ? state_->http->port() : 0;
}

std::string SandboxWallet::baseUrl() const {
  return "http://" + state_->config.host + ":" + std::to_string(port()) + "/";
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

int SandboxWallet::tokenRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->tokenRequests;
}

}  // namespace tools
