// The header's balance text and its buttons, all through the live session controller.
#include "rewards/fetchBalance.h"

#include "platform/engine/game_object.h"
#include "platform/ipc/system_browser.h"
#include "rewards/PlayfabGameController.h"
#include "widgets/visibility.h"

namespace rewards {

fetchBalance::fetchBalance() {
  bindOperation("RedeemPanel", [this] { RedeemPanel(); });
  bindOperation("LuckyPanel", [this] { LuckyPanel(); });
  bindOperation("SharePanel", [this] { SharePanel(); });
  bindOperation("LeaderboardPanel", [this] { LeaderboardPanel(); });
}

void fetchBalance::Awake() {
  anim = gameObject().getComponent<platform::Animator>();
  showBalance();
}

void fetchBalance::Update() {
  showBalance();
}

void fetchBalance::showBalance() {
  const PlayfabGameController* session = PlayfabGameController::Instance;
  if (!session) return;
  widgets::setText(MenuSatValueTxt, std::to_string(session->Totalsats) + " sats");
  widgets::setText(WithdrawableTxt,
                   std::to_string(session->withdrawableToday()) + " to withdraw today");
  if (platform::Animator* pulse = anim.get()) pulse->setEnabled(session->Totalsats > 0);
}

void fetchBalance::RedeemPanel() {
  if (PlayfabGameController::Instance) PlayfabGameController::Instance->OpenWithdrawPanel();
}

void fetchBalance::LuckyPanel() {
  if (PlayfabGameController::Instance) PlayfabGameController::Instance->OpenLuckyWheelPanel();
}

void fetchBalance::SharePanel() {
  if (PlayfabGameController::Instance) PlayfabGameController::Instance->OpenSharePanel();
}

void fetchBalance::LeaderboardPanel() {
  if (PlayfabGameController::Instance) PlayfabGameController::Instance->OpenLeaderboardPanel();
}

void fetchBalance::OpenLink(const std::string& url) {
  platform::SystemBrowser::OpenURL(url);
}

}  // namespace rewards
