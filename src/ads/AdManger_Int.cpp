// The hooks' first-run mark, rating address and delayed score push.
#include "ads/AdManger_Int.h"

#include "platform/core/log.h"
#include "platform/settings/player_prefs.h"

namespace ads {

namespace {
constexpr const char* kFirstTimeKey = "PlayingForFirstTime";
}

AdManger_Int::AdManger_Int() {
  bindOperation("PushScore", [this] { PushScore(); });
}

void AdManger_Int::Awake() {
  instance = this;
}

void AdManger_Int::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdManger_Int::GP_Authentication() {
  if (!platform::PlayerPrefs::HasKey(kFirstTimeKey))
    platform::PlayerPrefs::SetInt(kFirstTimeKey, 1);
}

std::string AdManger_Int::Rate_INT() const {
  const std::string address = "market://details?id=" + PackageNameForRate;
  Log::info("rate the game at {}", address);
  return address;
}

void AdManger_Int::LB_ScorePush(int score) {
  pendingScore_ = score;
  Invoke("PushScore", 1.0f);
}

}  // namespace ads
