// The invitation text and link, the clipboard, and the reward steps.
#include "rewards/ShareManager.h"

#include "platform/ipc/clipboard.h"
#include "platform/settings/player_prefs.h"
#include "rewards/RewardsServices.h"
#include "rewards/url_text.h"
#include "widgets/visibility.h"

namespace rewards {

ShareManager::ShareManager() {
  bindOperation("ShareBtn", [this] { ShareBtn(); });
  bindOperation("UpdateStatus", [this] { UpdateStatus(); });
}

void ShareManager::UpdateStatus() {
  const std::int32_t invited = platform::PlayerPrefs::GetInt(kTotalInvitedKey, 0);
  widgets::setText(TotalInvitedTxt, std::to_string(invited));
  for (std::size_t i = 0; i < Locks.size() && i < RewardSats.size(); ++i) {
    if (invited >= RewardSats[i]) widgets::setShown(Locks[i], false);
  }
}

std::string ShareManager::shareText(const std::string& productName) {
  return "Hello, This is " + productName;
}

std::string ShareManager::storeLink(const std::string& storeHost,
                                    const std::string& applicationId) {
  std::string host = storeHost;
  if (!host.empty() && host.back() != '/') host += '/';
  return host + "store/apps/details?id=" + percentEncode(applicationId, true);
}

void ShareManager::ShareBtn() {
  if (!RewardsServices::installed()) return;
  const RewardsSettings& settings = RewardsServices::settings();
  ShareTextAndURL(shareText(settings.productName),
                  storeLink(settings.storeHost, settings.applicationIdentifier));
}

void ShareManager::ShareTextAndURL(const std::string& text, const std::string& url) {
  const bool copied = platform::Clipboard::setText(text + "\n\n" + url);
  widgets::setText(ShareNoticeTxt, copied ? "Invitation and link copied to the clipboard"
                                          : "No clipboard here: share this link: " + url);
}

}  // namespace rewards
