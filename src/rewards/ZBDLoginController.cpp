// PKCE, the authorization address, the callback check and the wallet user.
#include "rewards/ZBDLoginController.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ipc/deep_links.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "rewards/FireBaseDatabaseController.h"
#include "rewards/RewardsServices.h"
#include "rewards/cloud_script.h"
#include "rewards/url_text.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

using platform::PlayerPrefs;

constexpr std::size_t kVerifierBytes = 32;

}  // namespace

std::string newGuid() {
  platform::Bytes bytes = platform::secureRandomBytes(16);
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  const std::string hex = platform::toHex(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

ZBDLoginController::ZBDLoginController() {
  bindOperation("LoginViaBrowser", [this] { LoginViaBrowser(); });
}

void ZBDLoginController::Awake() {
  if (instance && instance != this) {
    duplicate_ = true;
    platform::GameObject::destroy(gameObject());
    return;
  }
  instance = this;
  platform::GameObject::dontDestroyOnLoad(gameObject());
  platform::Ref<ZBDLoginController> self{this};
  deepLinkToken_ = platform::DeepLinks::subscribe([self](const std::string& url) {
    if (self) self->onDeepLinkActivated(url);
  });
  if (!platform::DeepLinks::absoluteURL().empty()) {
    onDeepLinkActivated(platform::DeepLinks::absoluteURL());
  }
}

void ZBDLoginController::OnDestroy() {
  if (deepLinkToken_ != 0) platform::DeepLinks::unsubscribe(deepLinkToken_);
  if (instance == this) instance = nullptr;
}

platform::Bytes ZBDLoginController::Sha256(const std::string& text) {
  return platform::sha256(text);
}

std::string ZBDLoginController::URLEncode(std::string base64) {
  std::replace(base64.begin(), base64.end(), '+', '-');
  std::replace(base64.begin(), base64.end(), '/', '_');
  std::erase(base64, '=');
  return base64;
}

std::string ZBDLoginController::challengeOf(const std::string& verifier) {
  return URLEncode(platform::base64Encode(Sha256(verifier)));
}

std::pair<std::string, std::string> ZBDLoginController::GeneratePKCE() {
  const std::string verifier =
      URLEncode(platform::base64Encode(platform::secureRandomBytes(kVerifierBytes)));
  return {verifier, challengeOf(verifier)};
}

std::string ZBDLoginController::authorizationAddress(const std::string& challenge,
                                                     const std::string& state) const {
  return baseUrl + "v0/oauth2/authorize?redirect_uri=" + percentEncode(redirectUrl, true) +
         "&scope=user&client_id=" + clientId + "&response_type=code&code_challenge=" + challenge +
         "&code_challenge_method=S256&state=" + state;
}

void ZBDLoginController::StartLogin() {
  const auto [verifier, challenge] = GeneratePKCE();
  const std::string state = newGuid();
  heldCode_.reset();
  PlayerPrefs::SetString(kVerifierKey, verifier);
  PlayerPrefs::SetString(kStateKey, state);
  platform::SystemBrowser::OpenURL(authorizationAddress(challenge, state));
}

void ZBDLoginController::onDeepLinkActivated(const std::string& url) {
  ContinueLogin(url);
}

std::optional<std::string> ZBDLoginController::getParam(const std::string& url,
                                                        const std::string& name) {
  const std::string wanted = name + "=";
  const auto found =
      std::search(url.begin(), url.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
      });
  if (found == url.end()) return std::nullopt;
  const auto start = found + static_cast<std::ptrdiff_t>(wanted.size());
  return std::string(start, std::find(start, url.end(), '&'));
}

void ZBDLoginController::ContinueLogin(const std::string& url) {
  if (redirectUrl.empty() || url.find(redirectUrl) == std::string::npos) return;
  const auto code = getParam(url, "code");
  const auto state = getParam(url, "state");
  const std::string stored = PlayerPrefs::GetString(kStateKey);
  if (!code || code->empty() || !state || stored.empty() ||
      !platform::constantTimeEquals(*state, stored)) {
    Log::warning("ignored a wallet login callback that does not match the login under way");
    return;
  }
  // The exchange needs the player's session: before the sign-in the server would refuse it.
  if (RewardsServices::installed() && !RewardsServices::backend().signedIn()) {
    Log::info("the wallet login finishes once signed in");
    heldCode_ = *code;
    return;
  }
  sendUserData(*code);
}

void ZBDLoginController::SignedIn() {
  if (!heldCode_) return;
  const std::string code = std::move(*heldCode_);
  heldCode_.reset();
  sendUserData(code);
}

void ZBDLoginController::sendUserData(const std::string& code) {
  nlohmann::ordered_json parameter = nlohmann::ordered_json::object();
  parameter["client_id"] = clientId;
  parameter["code_verifier"] = PlayerPrefs::GetString(kVerifierKey);
  parameter["grant_type"] = "authorization_code";
  parameter["redirect_uri"] = redirectUrl;
  parameter["code"] = code;
  runCloudScript<RootObject, ZBDLoginController>(
      *this, "getUserData", parameter, true,
      [](ZBDLoginController& self, const RootObject& answer) { self.OnUserData(answer); },
      [](ZBDLoginController&, const platform::BackendError& error) {
        Log::warning("wallet login failed: {}", error.report());
      });
}

void ZBDLoginController::OnUserData(const RootObject& answer) {
  if (!answer.success || answer.data.gamertag.empty()) return;
  LoggedIn = true;
  zbdTag = answer.data.gamertag;
  zbdEmail = answer.data.email;
  widgets::setText(emailText, zbdEmail);
  widgets::setText(GamerTagText, zbdTag);
  Log::info("wallet linked: {}", zbdTag);
  if (WannaUseFirebase && FireBaseDatabaseController::instance) {
    FireBaseDatabaseController::instance->PostToDatabase(zbdTag, zbdEmail);
  }
}

}  // namespace rewards
