// The sats panels and the balance header, built on the menu's canvas and handed to the live
// rewards controllers.
#pragma once

#include "platform/engine/game_object.h"

namespace rewards {

// Object names the panels' buttons carry (a script's `press NAME`) and the labels tests read.
namespace rewards_names {
inline constexpr const char* kHeaderText = "SatsBalanceText";
inline constexpr const char* kHeaderWithdrawable = "SatsWithdrawableText";
inline constexpr const char* kHeaderWithdraw = "SatsWithdrawButton";
inline constexpr const char* kHeaderWheel = "SatsWheelButton";
inline constexpr const char* kHeaderShare = "SatsShareButton";
inline constexpr const char* kHeaderLeaderboard = "SatsLeaderboardButton";
inline constexpr const char* kRetry = "SatsRetryButton";
inline constexpr const char* kNameField = "UserNameFieldButton";
inline constexpr const char* kSetName = "SetNameButton";
inline constexpr const char* kWithdraw = "WithdrawButton";
inline constexpr const char* kWalletLogin = "WalletLoginButton";
inline constexpr const char* kNextWithdrawal = "NextWithdrawalText";
inline constexpr const char* kShare = "ShareButton";
}  // namespace rewards_names

// Builds the balance header in the canvas's header band. Built before the pages, it lies under
// them: a dialog dims it rather than sitting under it.
void buildBalanceHeader(platform::GameObject& canvas);
// Builds the panels under `canvas` (an object with a Canvas); the header's wheel button opens
// `wheelPage` when there is one.
void attachRewardsPanels(platform::GameObject& canvas, platform::GameObject* wheelPage = nullptr);

}  // namespace rewards
