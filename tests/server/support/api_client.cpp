// Test client calls over real loopback sockets.
#include "tests/server/support/api_client.h"

#include "tests/server/support/fake_verifier.h"

#include <stdexcept>

#include "platform/core/crypto.h"

namespace test_support {

namespace {

std::string originOf(const std::string& baseUrl) {
  return baseUrl.back() == '/' ? baseUrl.substr(0, baseUrl.size() - 1) : baseUrl;
}

}  // namespace

ApiClient::ApiClient(const std::string& baseUrl) : client_(originOf(baseUrl)) {
  client_.set_read_timeout(std::chrono::seconds{60});
}

Answer ApiClient::postRaw(const std::string& path, const std::string& body,
                          const httplib::Headers& headers) {
  const auto result = client_.Post(path, headers, body, "application/json");
  if (!result) throw std::runtime_error("no answer: " + httplib::to_string(result.error()));
  return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

Answer ApiClient::post(const std::string& method, const nlohmann::json& body,
                       const std::string& ticket) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
  return postRaw("/Client/" + method, body.dump(), headers);
}

std::string ApiClient::login(const std::string& customId) {
  const auto answer = post("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
  if (answer.status != 200) throw std::runtime_error("login failed: " + answer.body.dump());
  return answer.body["data"]["SessionTicket"].get<std::string>();
}

nlohmann::json ApiClient::cloud(const std::string& ticket, const std::string& function,
                                const nlohmann::json& parameter) {
  const auto answer = post("ExecuteCloudScript",
                           {{"FunctionName", function}, {"FunctionParameter", parameter}}, ticket);
  if (answer.status != 200) throw std::runtime_error(function + " failed: " + answer.body.dump());
  return answer.body["data"]["FunctionResult"];
}

nlohmann::json ApiClient::addPoint(const std::string& ticket, std::int64_t amount) {
  return cloud(ticket, "addPoint",
               {{"amount", amount},
                {"reason", "level"},
                {"record", freshFakeRecord()},
                {"build", kAcceptingBuild}});
}

std::int64_t ApiClient::points(const std::string& ticket) {
  return std::stoll(cloud(ticket, "getPoints")["data"].get<std::string>());
}

nlohmann::json ApiClient::linkWallet(const std::string& ticket, const std::string& walletBaseUrl,
                                     const std::string& clientId, const std::string& gamertag) {
  const auto verifier = platform::base64UrlEncode(platform::secureRandomBytes(32));
  const auto challenge = platform::base64UrlEncode(platform::sha256(verifier));
  const std::string redirect = "satsferry://wallet-login";
  httplib::Client wallet{originOf(walletBaseUrl)};
  const auto approved =
      wallet.Post("/v0/oauth2/approve", httplib::Params{{"client_id", clientId},
                                                        {"redirect_uri", redirect},
                                                        {"code_challenge", challenge},
                                                        {"state", "s1"},
                                                        {"gamertag", gamertag},
                                                        {"email", gamertag + "@example.com"},
                                                        {"decision", "approve"}});
  if (!approved || approved->status != 302) throw std::runtime_error("approval failed");
  const auto location = approved->get_header_value("Location");
  const auto codeAt = location.find("code=");
  const auto code = location.substr(codeAt + 5, location.find('&', codeAt) - codeAt - 5);
  return cloud(ticket, "getUserData",
               {{"client_id", clientId},
                {"code_verifier", verifier},
                {"grant_type", "authorization_code"},
                {"redirect_uri", redirect},
                {"code", code}});
}

}  // namespace test_support
