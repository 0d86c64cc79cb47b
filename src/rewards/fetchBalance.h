// The menu's balance header: "N sats" over "M to withdraw today" (the balance up to what the
// day's cap leaves), pulsing while there is something to withdraw, and the
// buttons that open the withdraw, fortune-wheel, share and leaderboard panels.
#pragma once

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace rewards {

class fetchBalance : public platform::Component {
 public:
  platform::Ref<platform::Text> MenuSatValueTxt;
  platform::Ref<platform::Text> WithdrawableTxt;
  platform::Ref<platform::Animator> anim;

  fetchBalance();
  void Awake() override;
  void Update() override;

  void RedeemPanel();
  void LuckyPanel();
  void SharePanel();
  void LeaderboardPanel();
  void OpenLink(const std::string& url);

 private:
  void showBalance();
};

}  // namespace rewards
