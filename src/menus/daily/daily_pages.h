// The menu's reward pages: the seven-day reward, the gift boxes and the free coins.
#pragma once

#include "menus/daily/daily_amounts.h"
#include "platform/engine/game_object.h"

namespace menus {

// Object names of the pages' controls, as a script or a test presses them.
namespace daily_names {
inline constexpr const char* kDailyPage = "DailyRewardPage";
inline constexpr const char* kClaim = "DailyClaimButton";
inline constexpr const char* kDailyClose = "DailyCloseButton";
inline constexpr const char* kGiftBoxPage = "GiftBoxPage";
inline constexpr const char* kGiftClaim = "GiftClaimButton";
inline constexpr const char* kGiftClose = "GiftCloseButton";
inline constexpr const char* kFreeCoinsPage = "FreeCoinsPage";
inline constexpr const char* kFacebook = "FacebookButton";
inline constexpr const char* kYouTube = "YouTubeButton";
inline constexpr const char* kInstagram = "InstagramButton";
inline constexpr const char* kFreeCoinsClose = "FreeCoinsCloseButton";
inline constexpr const char* kFreeCoinsNotice = "FreeCoinsNotice";
}  // namespace daily_names

struct DailyRewardPages {
  // Shows itself when the day's reward is open; nullptr when the amounts could not be read.
  platform::GameObject* dailyReward = nullptr;
  platform::GameObject* giftBox = nullptr;    // built hidden
  platform::GameObject* freeCoins = nullptr;  // built hidden
};

// Builds the three pages on `canvas`, the seven-day page with the amounts of the data folder's
// daily_rewards.json (an unusable file is logged and leaves that page out).
DailyRewardPages buildDailyRewardPages(platform::GameObject& canvas);
DailyRewardPages buildDailyRewardPages(platform::GameObject& canvas, const DailyAmounts& amounts);

}  // namespace menus
