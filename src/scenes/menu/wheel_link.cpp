// The wheel's turns asked of the rewards server, and its answers handed back to the wheel.
#include "scenes/menu/wheel_link.h"

#include "rewards/PlayfabGameController.h"
#include "scenes/rewarded_video_link.h"

namespace scenes {

// Sends each turn request to the rewards session, or turns the wheel offline, and brings the
// session's answer back as a prize sector or a refusal. The session is looked up at each event, so
// signing in after the scene was built still counts.
void connectWheel(menus::FortuneWheel::GameController& wheel) {
  connectRewardedVideo(wheel.rewardedVideo, wheel);
  const platform::Ref<menus::FortuneWheel::GameController> page{wheel};
  wheel.onTurnAsked.addListener([page] {
    rewards::PlayfabGameController* session = rewards::PlayfabGameController::Instance;
    if (!session || !session->signedIn()) {
      if (page) page->TurnOffline();
      return;
    }
    session->SpinWheel(
        [page](int sector) {
          // The answer may come after the page is gone, hence the check.
          if (page) page->TurnToPrize(sector);
        },
        [page](const std::string& message) {
          if (page) page->RefuseTurn(message);
        });
  });
  wheel.onSatsWon.addListener([](int) {
    if (rewards::PlayfabGameController* session = rewards::PlayfabGameController::Instance) {
      session->GetPoint();
    }
  });
}

}  // namespace scenes
