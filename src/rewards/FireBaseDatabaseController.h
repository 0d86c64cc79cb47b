// Records the linked wallet user in the realtime database: a PUT of {GamerTag, Email} signed
// with the backend session.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace rewards {

struct User {
  std::string GamerTag;
  std::string Email;
};

class FireBaseDatabaseController : public platform::Component {
 public:
  static inline FireBaseDatabaseController* instance = nullptr;

  std::string rootUrl;  // ends with "/"

  void Start() override { instance = this; }
  void OnDestroy() override;

  void PostToDatabase(const std::string& gamerTag, const std::string& email);

  // The record's JSON text, GamerTag first.
  static std::string userJson(const User& user);
};

}  // namespace rewards
