// The fortune wheel page, opened from the menu's balance header.
#pragma once

#include "menus/wheel/GameController.h"
#include "menus/wheel/wheel_prizes.h"
#include "platform/engine/game_object.h"

namespace menus {

// Object names of the page's controls, as a script or a test presses them.
namespace wheel_names {
inline constexpr const char* kPage = "FortuneWheelPage";
inline constexpr const char* kSpin = "SpinButton";
inline constexpr const char* kTurnCost = "TurnCostButton";
inline constexpr const char* kClose = "WheelCloseButton";
inline constexpr const char* kClaim = "ClaimPrizeButton";
inline constexpr const char* kWatchVideo = "WatchVideoPrizeButton";
inline constexpr const char* kPopup = "PrizePopup";
inline constexpr const char* kNotice = "WheelNotice";
}  // namespace wheel_names

struct FortuneWheelPage {
  platform::GameObject* page = nullptr;
  FortuneWheel::GameController* wheel = nullptr;  // the page's controller, on a child of it
};

// Builds the page hidden on `canvas` from the data folder's wheel_prizes.json; an unusable file
// is logged and gives no page. Closing the page hides it, so it can be shown again.
FortuneWheelPage buildFortuneWheelPage(platform::GameObject& canvas);
FortuneWheelPage buildFortuneWheelPage(platform::GameObject& canvas, const WheelPrizes& prizes);

}  // namespace menus
