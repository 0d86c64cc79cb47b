// The wallet login: OAuth2 authorization code with PKCE (S256) in the browser, the code back
// through a deep link, and the exchange done by the backend's "getUserData".
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/core/crypto.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"
#include "rewards/ResponseData.h"

namespace rewards {

class ZBDLoginController : public platform::Component {
 public:
  static inline ZBDLoginController* instance = nullptr;

  // Settings.
  std::string baseUrl;  // ends with "/"
  std::string clientId;
  std::string redirectUrl;
  bool WannaUseFirebase = false;

  // State and scene objects.
  std::string zbdTag;
  std::string zbdEmail;
  platform::Ref<platform::Text> emailText, GamerTagText;
  bool LoggedIn = false;

  static constexpr const char* kVerifierKey = "verifier";
  static constexpr const char* kStateKey = "state";

  ZBDLoginController();
  void Awake() override;
  void OnDestroy() override;

  void StartLogin();
  void LoginViaBrowser() { StartLogin(); }
  void onDeepLinkActivated(const std::string& url);
  void ContinueLogin(const std::string& url);
  // The sign-in has its session: a callback that came before it is sent now.
  void SignedIn();
  void OnUserData(const RootObject& answer);

  // (verifier, challenge).
  static std::pair<std::string, std::string> GeneratePKCE();
  // The challenge of a verifier: Base64url of its SHA-256, without padding.
  static std::string challengeOf(const std::string& verifier);
  static std::optional<std::string> getParam(const std::string& url, const std::string& name);
  static platform::Bytes Sha256(const std::string& text);
  static std::string URLEncode(std::string base64);
  // The authorization page's address for this login.
  std::string authorizationAddress(const std::string& challenge, const std::string& state) const;

 private:
  void sendUserData(const std::string& code);

  bool duplicate_ = false;
  int deepLinkToken_ = 0;
  // The code of a checked callback that came before the sign-in (a cold start from the redirect).
  std::optional<std::string> heldCode_;
};

// A random version-4 GUID in its 36-character lower-case hyphenated form.
std::string newGuid();

}  // namespace rewards
