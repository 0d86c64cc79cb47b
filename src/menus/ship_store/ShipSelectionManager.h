// The ship-selection screen: paging through the ten boats, locks, buying with coins, the
// video-unlock display and the hand-off to the level selection.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menus/menu_run.h"
#include "menus/rewarded_video.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace menus {

class ShipSelectionManager : public platform::Component {
 public:
  static constexpr int kShipCount = 10;

  std::vector<platform::Ref<platform::GameObject>> mg_truckArray;  // the ships on show
  platform::Ref<platform::GameObject> LockImg;
  platform::Ref<platform::Text> mtext_locks;
  platform::Ref<platform::Text> Cash_Avail;
  platform::Ref<platform::Text> ShipsName;
  platform::Ref<platform::Image> Btn_Next;
  platform::Ref<platform::Image> Btn_Prev;
  platform::Ref<platform::Image> Btn_Play;
  std::array<std::string, 2> Btn_Buy{"check", "coin"};  // select and buy pictures
  platform::Ref<platform::Image> Btn_FbConnect;
  platform::Ref<platform::GameObject> FbShare_PopUp;
  platform::Ref<platform::Image> videoBtn;
  std::string videoLocked = "lock";
  std::string videoUnlocked = "play";
  platform::Ref<platform::Text> videoCountTxt;
  // The whole video control, shown only while the ship on show is locked; `videoBtn` is its
  // picture.
  platform::Ref<platform::GameObject> videoButton;
  // Says how many coins a purchase lacked, for a few seconds after the press.
  platform::Ref<platform::Text> shortfallTxt;
  static constexpr float kShortfallSeconds = 2.5f;
  int unlcokedShips = 1;
  // Raised with the index (number - 1) of each ship put on show, for the camera to frame it.
  platform::UiEvent<int> onShipShown;
  RewardedVideo rewardedVideo;

  std::array<int, 13> clicksNeeded{0, 5, 7, 9, 15, 20, 22, 25, 30, 35, 40, 45, 50};
  std::array<std::string, kShipCount> ShipNames{"MOONLIGHTER", "GYPSEA", "ANDIAMO", "MAYFLOWER",
                                                "POTEMKIN",    "YAMATO", "MISAKA",  "HUNLEY",
                                                "BEAGLE",      "FAMAHA"};

  int mi_truckNumber = 1;  // the ship on show, 1 to 10
  // Rewarded videos finished per ship; they are the run's, so they count across visits.
  std::array<int, 12>& clicked;

  explicit ShipSelectionManager(MenuRun& run);

  void Start() override;
  void Update() override;

  void NextTruck();
  void PrevTruck();
  void Checkpurchase();
  void BackToLevelSelection();
  void checkVideoAvail();
  void AsksharePopUp();
  void FBActive();
  void FBInactive();
  // Shows a rewarded video for the ship right after the unlocked ones; a finished one counts.
  void WatchVideoToUnlock();
  // Counts one finished video for the ship on show; returns the videos still needed.
  std::string unlockShip();

 private:
  void RefreshButtons();
  void ShowShip();
  void RefreshCash();
  void ShowShortfall(int coins);
  void HideShortfall();
  static void SetShown(platform::Image* image, bool shown);
  void ListenForFinishedVideos();

  bool awaitingVideo_ = false;
};

}  // namespace menus
