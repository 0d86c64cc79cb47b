// Ship paging, buying and unlocking on "UnlockShipdata" and the coin balance.
#include "menus/ship_store/ShipSelectionManager.h"

#include <algorithm>

#include "menus/click_sound.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace menus {

using platform::PlayerPrefs;

namespace {

constexpr const char* kCanSail = "You Can Sail the Boat";

void openThroughLoading(const char* scene) {
  state::StaticVariables::sv_LoadScene = scene;
  platform::SceneManager::loadScene("Loading");
}

}  // namespace

ShipSelectionManager::ShipSelectionManager(MenuRun& run) : clicked(run.videosWatched) {
  bindOperation("NextTruck", [this] { NextTruck(); });
  bindOperation("PrevTruck", [this] { PrevTruck(); });
  bindOperation("Checkpurchase", [this] { Checkpurchase(); });
  bindOperation("BackToLevelSelection", [this] { BackToLevelSelection(); });
  bindOperation("checkVideoAvail", [this] { checkVideoAvail(); });
  bindOperation("AsksharePopUp", [this] { AsksharePopUp(); });
  bindOperation("FBActive", [this] { FBActive(); });
  bindOperation("FBInactive", [this] { FBInactive(); });
  bindOperation("WatchVideoToUnlock", [this] { WatchVideoToUnlock(); });
  bindOperation("HideShortfall", [this] { HideShortfall(); });
}

void ShipSelectionManager::Start() {
  if (PlayerPrefs::HasKey(state::StoreManager::UnlockShipdata)) {
    unlcokedShips = PlayerPrefs::GetInt(state::StoreManager::UnlockShipdata);
  } else {
    PlayerPrefs::SetInt(state::StoreManager::UnlockShipdata, unlcokedShips);
  }
  SetShown(Btn_Prev.get(), false);
  mi_truckNumber = 1;
  if (!mg_truckArray.empty()) {
    if (platform::GameObject* ship = mg_truckArray.front().get()) ship->setActive(true);
  }
  RefreshButtons();
  if (platform::Text* text = mtext_locks.get()) text->text = kCanSail;
  RefreshCash();
  if (platform::Text* text = ShipsName.get()) text->text = ShipNames[0];
  if (platform::GameObject* popup = FbShare_PopUp.get()) popup->setActive(false);
  checkVideoAvail();
  ListenForFinishedVideos();
}

void ShipSelectionManager::Update() {
  if (platform::Input::getKeyDown(platform::Key::Back)) BackToLevelSelection();
}

void ShipSelectionManager::RefreshButtons() {
  SetShown(Btn_FbConnect.get(), false);
  SetShown(Btn_Play.get(), true);
  const bool locked = unlcokedShips < mi_truckNumber;
  if (platform::Image* play = Btn_Play.get()) play->sprite = Btn_Buy[locked ? 1 : 0];
  if (platform::GameObject* lock = LockImg.get()) lock->setActive(locked);
  if (platform::Text* text = mtext_locks.get()) {
    text->text =
        locked
            ? std::to_string(
                  state::StoreManager::truckPrices[static_cast<std::size_t>(mi_truckNumber - 1)]) +
                  " Cash"
            : kCanSail;
  }
}

void ShipSelectionManager::NextTruck() {
  const int count = static_cast<int>(mg_truckArray.size());
  // The next button is hidden on the last ship, so this never passes the count.
  if (count >= mi_truckNumber) mi_truckNumber = std::min(mi_truckNumber + 1, kShipCount);
  ShowShip();
}

void ShipSelectionManager::PrevTruck() {
  mi_truckNumber = std::max(1, mi_truckNumber - 1);
  ShowShip();
}

void ShipSelectionManager::ShowShip() {
  RefreshButtons();
  const int count = static_cast<int>(mg_truckArray.size());
  SetShown(Btn_Prev.get(), mi_truckNumber > 1);
  SetShown(Btn_Next.get(), mi_truckNumber < count);
  if (platform::Text* text = ShipsName.get()) {
    text->text = ShipNames[static_cast<std::size_t>(mi_truckNumber - 1)];
  }
  onShipShown.invoke(mi_truckNumber - 1);
  RefreshCash();
  checkVideoAvail();
}

void ShipSelectionManager::ShowShortfall(int coins) {
  if (platform::Text* text = shortfallTxt.get()) {
    text->text = "Not enough coins: " + state::StoreManager::CoinsText(coins) + " more needed";
    text->gameObject().setActive(true);
  }
  CancelInvoke("HideShortfall");
  Invoke("HideShortfall", kShortfallSeconds);
}

void ShipSelectionManager::HideShortfall() {
  if (platform::Text* text = shortfallTxt.get()) text->gameObject().setActive(false);
}

void ShipSelectionManager::RefreshCash() {
  if (platform::Text* text = Cash_Avail.get())
    text->text = std::to_string(state::StoreManager::GetCash());
}

void ShipSelectionManager::Checkpurchase() {
  PlayClickSound();
  if (unlcokedShips >= mi_truckNumber) {
    state::StaticVariables::my_shipSelected = mi_truckNumber;
    openThroughLoading("MenuScene");
    state::StaticVariables::sv_goToLvl = true;
    return;
  }
  const int price = state::StoreManager::truckPrices[static_cast<std::size_t>(mi_truckNumber - 1)];
  if (!state::StoreManager::DeductCashAndUpdate(price)) {
    ShowShortfall(price - state::StoreManager::GetCash());
    return;
  }
  PlayerPrefs::SetInt(state::StoreManager::UnlockShipdata, mi_truckNumber);
  unlcokedShips = PlayerPrefs::GetInt(state::StoreManager::UnlockShipdata);
  RefreshButtons();
  RefreshCash();
  checkVideoAvail();
}

void ShipSelectionManager::BackToLevelSelection() {
  PlayClickSound();
  state::StaticVariables::sv_goToLvl = true;
  openThroughLoading("MenuScene");
}

void ShipSelectionManager::checkVideoAvail() {
  platform::Image* button = videoBtn.get();
  if (!button) return;
  const int unlocked = PlayerPrefs::GetInt(state::StoreManager::UnlockShipdata, 0);
  const int m = mi_truckNumber;
  const bool nextInLine = unlocked + 1 >= m;
  button->sprite = nextInLine ? videoUnlocked : videoLocked;
  if (platform::GameObject* whole = videoButton.get()) whole->setActive(unlocked < m);
  if (platform::Text* text = videoCountTxt.get()) {
    const auto index = static_cast<std::size_t>(m - 1);
    text->text = nextInLine ? std::to_string(clicksNeeded[index] - clicked[index]) : "";
  }
}

void ShipSelectionManager::AsksharePopUp() {
  if (platform::GameObject* popup = FbShare_PopUp.get()) popup->setActive(true);
  PlayerPrefs::SetInt(state::StoreManager::UnlockShipdata, mi_truckNumber);
  if (platform::Image* button = Btn_FbConnect.get()) {
    button->transform().setLocalPosition({0.0f, 2000.0f, 0.0f});
  }
}

void ShipSelectionManager::FBActive() {
  if (platform::GameObject* popup = FbShare_PopUp.get()) popup->setActive(true);
}

void ShipSelectionManager::FBInactive() {
  if (platform::GameObject* popup = FbShare_PopUp.get()) popup->setActive(false);
}

void ShipSelectionManager::WatchVideoToUnlock() {
  PlayClickSound();
  const int unlocked = PlayerPrefs::GetInt(state::StoreManager::UnlockShipdata, 0);
  // Only the ship right after the unlocked ones counts videos.
  if (unlocked >= mi_truckNumber || unlocked + 1 < mi_truckNumber) return;
  if (!rewardedVideo.isReady()) return;
  awaitingVideo_ = true;
  rewardedVideo.show();
}

void ShipSelectionManager::ListenForFinishedVideos() {
  rewardedVideo.rewarded.addListener([this] {
    if (!awaitingVideo_) return;
    awaitingVideo_ = false;
    unlockShip();
  });
  rewardedVideo.hidden.addListener([this] { awaitingVideo_ = false; });
}

std::string ShipSelectionManager::unlockShip() {
  const int m = mi_truckNumber;
  const auto index = static_cast<std::size_t>(m - 1);
  clicked[index] += 1;
  if (clicked[index] == clicksNeeded[index]) {
    unlcokedShips = m;
    PlayerPrefs::SetInt(state::StoreManager::UnlockShipdata, m);
  }
  RefreshButtons();
  checkVideoAvail();
  const std::string remaining = std::to_string(clicksNeeded[index] - clicked[index]);
  if (platform::Text* text = videoCountTxt.get()) text->text = remaining;
  return remaining;
}

void ShipSelectionManager::SetShown(platform::Image* image, bool shown) {
  if (image) image->gameObject().setActive(shown);
}

}  // namespace menus
