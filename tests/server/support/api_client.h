// A client of the rewards server for tests: PlayFab calls, cloud scripts, the wallet login.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <string>

namespace test_support {

struct Answer {
  int status = 0;
  nlohmann::json body;
};

class ApiClient {
 public:
  explicit ApiClient(const std::string& baseUrl);

  Answer post(const std::string& method, const nlohmann::json& body,
              const std::string& ticket = "");
  // Any request body as it is, with extra headers.
  Answer postRaw(const std::string& path, const std::string& body,
                 const httplib::Headers& headers = {});
  // Signs in (creating the account) and returns the session ticket.
  std::string login(const std::string& customId);
  // The FunctionResult of a cloud script.
  nlohmann::json cloud(const std::string& ticket, const std::string& function,
                       const nlohmann::json& parameter = nlohmann::json::object());
  std::int64_t points(const std::string& ticket);
  // A level win of `amount` sats with a fresh record of the accepting fake verifier build;
  // answers addPoint's result.
  nlohmann::json addPoint(const std::string& ticket, std::int64_t amount);
  // Runs the wallet login against the sandbox as `gamertag` and answers getUserData's result.
  nlohmann::json linkWallet(const std::string& ticket, const std::string& walletBaseUrl,
                            const std::string& clientId, const std::string& gamertag);

  httplib::Client& http() { return client_; }

 private:
  httplib::Client client_;
};

}  // namespace test_support
