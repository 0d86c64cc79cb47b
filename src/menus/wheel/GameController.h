// The fortune wheel page: builds the eight pieces, spins to the sector the rewards server drew
// (or, offline, to a coin prize drawn here), offers the prize and pays it by category.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menus/rewarded_video.h"
#include "menus/wheel/PieceFeatures.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace menus::FortuneWheel {

class UiConfetti;

class GameController : public platform::Component {
 public:
  static constexpr int kSectorCount = 8;

  std::vector<PieceFeatures> PiecesOfWheel;  // in sector order
  platform::Ref<platform::GameObject> wheelParent;
  platform::Prefab pieceTemplate;  // its root carries a PieceObject
  std::vector<std::string> CustomBackgrounds;
  std::vector<CategoryIcons> categoryIcons;
  int turnCost = 0;  // shown, never charged
  bool controlResultReward = false;
  bool useCustomBackgrounds = false;
  platform::Ref<platform::GameObject> popupPanel;
  platform::Ref<platform::Button> turnButton;
  platform::Ref<platform::Image> rewardImageHeader;
  platform::Ref<platform::Text> rewardTextHeader;
  platform::Ref<platform::Image> rewardImagePopup;
  platform::Ref<platform::Text> rewardTextPopup;
  platform::Ref<platform::Text> turnCostText;
  platform::Ref<UiConfetti> confetiEffect;
  platform::Ref<platform::GameObject> WheelPanel;
  // The page's own ad key and rewarded unit, from the configuration; the key is never logged.
  std::string sdkKey;
  std::string adUnitId;
  RewardedVideo rewardedVideo;
  // Raised by each turn for the rewards session to ask the server for its sector; the answer
  // comes back through TurnToPrize or RefuseTurn. Without a listener the turn is offline.
  platform::UiEvent<> onTurnAsked;
  // Raised with the sats of a claimed sats prize, which the server booked when it drew the turn.
  platform::UiEvent<int> onSatsWon;
  platform::Ref<platform::Text> noticeText;  // the offline notice and the server's refusals

  std::array<float, kSectorCount> sectorsAngles{-90.0f,  -135.0f, -180.0f, -225.0f,
                                                -270.0f, -315.0f, -360.0f, -45.0f};
  float startAngle = 0.0f;
  float finalAngle = 0.0f;
  float currentLerpRotationTime = 0.0f;
  float maxLerpRotationTime = 5.0f;
  int randomChange = 0;
  int rewardIndex = 0;
  int selectedRewardIndex = 0;
  bool rewardSelected = false;
  int rewardMultiplier = 1;
  bool isStarted = false;
  bool firstSpin = true;
  int retryAttempt = 0;

  GameController();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void TurnWheel();
  // Turns to the sector the server drew.
  void TurnToPrize(int sector);
  // Turns without the server: sats sectors give way to the next coin or other prize.
  void TurnOffline();
  // The server refused the turn: its words on the notice, the button free again.
  void RefuseTurn(const std::string& message);
  void ClaimReward();
  void CallRewardedAd();
  // Closing hides the page, so the header can open it again.
  void ClosePanel();
  void ClaimTurnCost();
  void InitializeRewardedAds();
  void DoubleReward();
  // The controlled draw: a uniform r from 0 to 99, then PrizeForDraw(r).
  int GetRewardIndex();
  // The lowest prize whose threshold is at least `r`; the previous result when none is.
  int PrizeForDraw(int r);

  // The prize under the pointer at a stop angle, or -1 for an angle outside the table.
  static int RewardIndexForAngle(float angle);
  // Share of the turn's distance covered at time share `t`: curve 0 eases out, the others are
  // the smoother step.
  static float SpinProgress(int curve, float t);

 private:
  void BuildWheel();
  void SetWheelAngle(float angle);
  void AwardByAngle();
  void ShowPrize();
  void PayPrize();
  void SetTurnInteractable(bool interactable);
  void ShowNotice(const std::string& message);
  void StartTurn(int sector);
  void LoadRewardedUnit();

  bool adEventsRegistered_ = false;
};

}  // namespace menus::FortuneWheel
