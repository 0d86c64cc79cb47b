// The sandbox's authorize page: a form a person approves or denies.
#pragma once

#include <string>

namespace tools {

struct AuthorizeRequest {
  std::string clientId;
  std::string redirectUri;
  std::string codeChallenge;
  std::string state;
};

std::string authorizePage(const AuthorizeRequest& request, const std::string& gamertag,
                          const std::string& email);

}  // namespace tools
