// The wallet provider's blocking calls over cpp-httplib; their answers are read by
// provider_answer.h, as the payments' are.
#include "server/wallet/wallet_client.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace server {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxIdle = 64;

// Errors raised before the request left this machine: the provider never saw it.
bool neverSent(httplib::Error error) {
  return error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout ||
         error == httplib::Error::SSLConnection || error == httplib::Error::SSLServerVerification ||
         error == httplib::Error::SSLLoadingCerts || error == httplib::Error::BindIPAddress;
}

ProviderAnswer answerOf(const httplib::Result& result) {
  if (!result) return {0, {}, httplib::to_string(result.error()), neverSent(result.error())};
  return {result->status, result->body, {}, false};
}

}  // namespace

WalletClient::~WalletClient() = default;

std::unique_ptr<httplib::Client> WalletClient::takeClient() const {
  if (auto kept = idle_.take([](const httplib::Client&) { return true; })) return kept;
  auto client = std::make_unique<httplib::Client>(address_.origin);
  client->set_connection_timeout(config_.timeout);
  client->set_read_timeout(config_.timeout);
  client->set_write_timeout(config_.timeout);
  client->set_keep_alive(true);
  // Without it a reused connection waits on delayed acknowledgements, tens of milliseconds a call.
  client->set_tcp_nodelay(true);
  return client;
}

void WalletClient::giveBack(std::unique_ptr<httplib::Client> client) const {
  idle_.giveBack(std::move(client));
}

WalletClient::WalletClient(WalletProviderConfig config)
    : config_(std::move(config)),
      idle_(kMaxIdle),
      address_(parseProviderAddress(config_.baseUrl)) {}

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
      client->Post(address_.pathPrefix + config_.tokenPath, request.dump(), "application/json");
  if (result) giveBack(std::move(client));
  const auto answer = answerOf(result);
  if (answer.status != 200) return WalletFailure{messageOf(answer)};
  const auto body = json::parse(answer.body, nullptr, false);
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
  const auto result = client->Get(address_.pathPrefix + config_.userPath, headers);
  if (result) giveBack(std::move(client));
  const auto answer = answerOf(result);
  if (answer.status != 200) return WalletFailure{messageOf(answer)};
  const auto body = json::parse(answer.body, nullptr, false);
  json data = json::object();
  if (body.is_object() && body.contains("data")) data = body["data"];
  WalletUser user{stringAt(data, "id"), stringAt(data, "gamertag"), stringAt(data, "email")};
  if (user.gamertag.empty()) return WalletFailure{"the wallet user has no gamertag"};
  return user;
}

PaymentStatus WalletClient::lookup(const std::string& transactionId) const {
  auto path = config_.transactionPath;
  const auto slot = path.find("{id}");
  if (slot != std::string::npos)
    path.replace(slot, 4, httplib::detail::encode_query_param(transactionId));
  auto client = takeClient();
  const auto result =
      client->Get(address_.pathPrefix + path, httplib::Headers{{"apikey", config_.apiKey}});
  if (result) giveBack(std::move(client));
  return lookedUpStatus(answerOf(result));
}

}  // namespace server
