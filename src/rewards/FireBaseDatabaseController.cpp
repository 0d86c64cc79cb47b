// The wallet user's PUT, with the player's session ticket; its outcome is not read.
#include "rewards/FireBaseDatabaseController.h"

#include <nlohmann/json.hpp>

#include "rewards/RewardsServices.h"
#include "rewards/url_text.h"

namespace rewards {

void FireBaseDatabaseController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string FireBaseDatabaseController::userJson(const User& user) {
  nlohmann::ordered_json record;
  record["GamerTag"] = user.GamerTag;
  record["Email"] = user.Email;
  return record.dump();
}

void FireBaseDatabaseController::PostToDatabase(const std::string& gamerTag,
                                                const std::string& email) {
  if (!RewardsServices::installed() || rootUrl.empty()) return;
  platform::HttpRequest request;
  request.method = "PUT";
  request.url = rootUrl + percentEncode(gamerTag, false) + ".json";
  request.headers = {{"Content-Type", "application/json"}};
  RewardsServices::backend().authorize(request);
  request.body = userJson({gamerTag, email});
  RewardsServices::http().send(std::move(request), [](const platform::HttpResponse&) {});
}

}  // namespace rewards
