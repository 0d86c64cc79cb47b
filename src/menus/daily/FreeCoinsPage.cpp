// One-time social rewards, remembered under their settings keys.
#include "menus/daily/FreeCoinsPage.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"
#include "widgets/visibility.h"

namespace menus {

using platform::PlayerPrefs;

FreeCoinsPage::FreeCoinsPage() {
  bindOperation("Fb_Like", [this] { Fb_Like(); });
  bindOperation("Subscribe", [this] { Subscribe(); });
  bindOperation("Follow", [this] { Follow(); });
  bindOperation("HidePage", [this] { HidePage(); });
}

void FreeCoinsPage::Start() {
  if (!PlayerPrefs::HasKey(state::StaticVariables::DownloadGame)) {
    PlayerPrefs::SetString(state::StaticVariables::DownloadGame, "Newgame");
  }
}

void FreeCoinsPage::Fb_Like() {
  TakeReward(state::StaticVariables::FB_Like, FacebookLink, FB_Btn.get());
}

void FreeCoinsPage::Subscribe() {
  TakeReward(state::StaticVariables::Subscribe, YouTubeLink, Subscibe_Btn.get());
}

void FreeCoinsPage::Follow() {
  TakeReward(state::StaticVariables::Follow, InstagramLink, Follow_Btn.get());
}

void FreeCoinsPage::HidePage() {
  gameObject().setActive(false);
}

void FreeCoinsPage::TakeReward(std::string_view key, const std::string& link,
                               platform::Image* button) {
  if (PlayerPrefs::HasKey(key)) return;
  if (link.empty()) Log::warning("no address is configured for the \"{}\" reward", key);
  if (link.empty() || !platform::SystemBrowser::OpenURL(link)) {
    widgets::setText(NoticeTxt, kNotOpened);
    return;
  }
  widgets::setText(NoticeTxt, "");
  state::StoreManager::AddCash(FreeCoins);
  PlayerPrefs::SetString(key, "Done");
  if (button) button->setAlpha(0.25f);
}

}  // namespace menus
