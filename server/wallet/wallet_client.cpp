// The wallet provider's API over cpp-httplib. A payment answer is sorted by what it proves:
// a refusal before or by the provider is definite, a lost or server-failed answer is not, unless
// it is one the provider is known to give only when nothing was paid.
#include "server/wallet/wallet_client.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "server/wallet/payment_description.h"
#include "server/wallet/provider_refusals.h"

namespace server {

namespace {

using nlohmann::json;

constexpr auto kFreshFor = std::chrono::seconds{2};
// Above the payment threads that run at once: a connection given back beyond the cap is closed,
// and the next payment opens a new one (with 128 threads and a cap of 64, about one in ten did).
constexpr std::size_t kMaxIdle = 1024;

// The string member at `key` of an object, or empty.
std::string stringAt(const json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::string messageOf(const httplib::Result& result) {
  if (!result)
    return "no answer from the wallet provider (" + httplib::to_string(result.error()) + ")";
  const auto body = json::parse(result->body, nullptr, false);
  const auto message = stringAt(body, "message");
  return message.empty() ? "wallet provider answered HTTP " + std::to_string(result->status)
                         : message;
}

// Errors raised before the request left this machine: the provider never saw it.
bool neverSent(httplib::Error error) {
  return error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout ||
         error == httplib::Error::SSLConnection || error == httplib::Error::SSLServerVerification ||
         error == httplib::Error::SSLLoadingCerts || error == httplib::Error::BindIPAddress;
}

PaymentStatus statusFromText(const std::string& status) {
  if (status == "settled" || status == "completed" || status == "TRANSACTION_STATUS_COMPLETED") {
    return PaymentStatus::Paid;
  }
  if (status == "failed" || status == "error" || status == "TRANSACTION_STATUS_FAILED") {
    return PaymentStatus::Failed;
  }
  return PaymentStatus::Pending;
}

}  // namespace

WalletClient::~WalletClient() = default;

std::unique_ptr<httplib::Client> WalletClient::takeClient() const {
  {
    std::lock_guard lock(idleMutex_);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(idle_, [&](const IdleClient& idle) { return now - idle.since > kFreshFor; });
    if (!idle_.empty()) {
      auto client = std::move(idle_.back().client);
      idle_.pop_back();
      return client;
    }
  }
  auto client = std::make_unique<httplib::Client>(origin_);
  client->set_connection_timeout(config_.timeout);
  client->set_read_timeout(config_.timeout);
  client->set_write_timeout(config_.timeout);
  client->set_keep_alive(true);
  // Without it a reused connection waits on delayed acknowledgements, tens of milliseconds a call.
  client->set_tcp_nodelay(true);
  return client;
}

void WalletClient::giveBack(std::unique_ptr<httplib::Client> client) const {
  std::lock_guard lock(idleMutex_);
  if (idle_.size() < kMaxIdle) {
    idle_.push_back({std::move(client), std::chrono::steady_clock::now()});
  }
}

WalletClient::WalletClient(WalletProviderConfig config) : config_(std::move(config)) {
  const auto schemeEnd = config_.baseUrl.find("://");
  if (schemeEnd == std::string::npos) {
    throw std::invalid_argument("wallet base address needs http:// or https://");
  }
  const auto pathStart = config_.baseUrl.find('/', schemeEnd + 3);
  origin_ = config_.baseUrl.substr(0, pathStart);
  pathPrefix_ = pathStart == std::string::npos ? "/" : config_.baseUrl.substr(pathStart);
  if (pathPrefix_.back() != '/') pathPrefix_ += '/';
}

std::variant<std::string, WalletFailure> WalletClient::exchangeCode(
    const std::string& code, const std::string& codeVerifier,
    const std::string& redirectUri) const {
  const json request = {{"client_id", config_.clientId},
                        {"client_secret", config_.clientSecret},
                        {"code", code},
                        {"code_verifier", codeVerifier},
                        {"grant_type", "authorization_code"},
                        {"redirect_uri", redirectUri}};
  auto client = takeClient();
  const auto result =
      client->Post(pathPrefix_ + config_.tokenPath, request.dump(), "application/json");
  if (result) giveBack(std::move(client));
  if (!result || result->status != 200) return WalletFailure{messageOf(result)};
  const auto body = json::parse(result->body, nullptr, false);
  // Some answers wrap the token in "data"; the fields come in snake_case or camelCase.
  const json& fields = body.is_object() && body.contains("data") ? body["data"] : body;
  auto token = stringAt(fields, "access_token");
  if (token.empty()) token = stringAt(fields, "accessToken");
  if (token.empty()) return WalletFailure{"the wallet provider sent no access token"};
  return token;
}

std::variant<WalletUser, WalletFailure> WalletClient::fetchUser(
    const std::string& accessToken) const {
  auto client = takeClient();
  const httplib::Headers headers = {{"apikey", config_.apiKey}, {"usertoken", accessToken}};
  const auto result = client->Get(pathPrefix_ + config_.userPath, headers);
  if (result) giveBack(std::move(client));
  if (!result || result->status != 200) return WalletFailure{messageOf(result)};
  const auto body = json::parse(result->body, nullptr, false);
  json data = json::object();
  if (body.is_object() && body.contains("data")) data = body["data"];
  WalletUser user{stringAt(data, "id"), stringAt(data, "gamertag"), stringAt(data, "email")};
  if (user.gamertag.empty()) return WalletFailure{"the wallet user has no gamertag"};
  return user;
}

PaymentOutcome WalletClient::sendPayment(const std::string& gamertag, std::int64_t sats,
                                         std::int64_t payoutId) const {
  const json request = {{"gamertag", gamertag},
                        {"amount", std::to_string(sats * 1000)},
                        {"description", paymentDescription(config_.paymentDescription, payoutId)}};
  auto client = takeClient();
  const auto result = client->Post(pathPrefix_ + config_.sendPaymentPath,
                                   httplib::Headers{{"apikey", config_.apiKey}}, request.dump(),
                                   "application/json");
  if (result) giveBack(std::move(client));
  if (!result) {
    return {neverSent(result.error()) ? PaymentStatus::Failed : PaymentStatus::Unknown,
            std::nullopt, messageOf(result)};
  }
  const auto body = json::parse(result->body, nullptr, false);
  const auto message = messageOf(result);
  if (result->status >= 500 && !isDefiniteRefusal(message)) {
    return {PaymentStatus::Unknown, std::nullopt, message};
  }
  if (result->status < 200 || result->status >= 300) {
    return {PaymentStatus::Failed, std::nullopt, message};
  }
  if (!body.is_object() || !body.value("success", false) || !body.contains("data")) {
    return {body.is_object() && body.contains("success") ? PaymentStatus::Failed
                                                         : PaymentStatus::Unknown,
            std::nullopt, message};
  }
  const json& data = body["data"];
  auto transactionId = stringAt(data, "transactionId");
  if (transactionId.empty()) transactionId = stringAt(data, "id");
  return {statusFromText(stringAt(data, "status")),
          transactionId.empty() ? std::nullopt : std::optional{transactionId}, message};
}

PaymentStatus WalletClient::lookup(const std::string& transactionId) const {
  auto path = config_.transactionPath;
  const auto slot = path.find("{id}");
  if (slot != std::string::npos)
    path.replace(slot, 4, httplib::detail::encode_query_param(transactionId));
  auto client = takeClient();
  const auto result = client->Get(pathPrefix_ + path, httplib::Headers{{"apikey", config_.apiKey}});
  if (result) giveBack(std::move(client));
  if (!result || result->status != 200) return PaymentStatus::Unknown;
  const auto body = json::parse(result->body, nullptr, false);
  if (!body.is_object() || !body.contains("data")) return PaymentStatus::Unknown;
  return statusFromText(stringAt(body["data"], "status"));
}

}  // namespace server
