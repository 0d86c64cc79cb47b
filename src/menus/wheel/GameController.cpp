// The wheel's turn, draw, award and payments, and its rewarded-video hooks.
#include "menus/wheel/GameController.h"

#include <algorithm>
#include <cmath>

#include "menus/wheel/PieceObject.h"
#include "menus/wheel/UiConfetti.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"

namespace menus::FortuneWheel {

namespace {

constexpr const char* kNoRewardMessage = "There is no reward for this angle, please check angles";
constexpr std::string_view kCurrency = "Currency";
constexpr float kAwardDelaySeconds = 0.1f;
constexpr const char* kOfflineNotice =
    "Offline: sats prizes need the rewards server, this turn is for coins";

}  // namespace

GameController::GameController() {
  bindOperation("TurnWheel", [this] { TurnWheel(); });
  bindOperation("ClaimReward", [this] { ClaimReward(); });
  bindOperation("CallRewardedAd", [this] { CallRewardedAd(); });
  bindOperation("ClosePanel", [this] { ClosePanel(); });
  bindOperation("ClaimTurnCost", [this] { ClaimTurnCost(); });
  bindOperation("ShowPrize", [this] { ShowPrize(); });
  bindOperation("LoadRewardedUnit", [this] { LoadRewardedUnit(); });
}

void GameController::Awake() {
  if (platform::Text* text = turnCostText.get()) text->text = std::to_string(turnCost);
  BuildWheel();
}

void GameController::BuildWheel() {
  platform::GameObject* wheel = wheelParent.get();
  if (!wheel || !pieceTemplate.valid()) return;
  for (std::size_t i = 0; i < PiecesOfWheel.size(); ++i) {
    platform::GameObject* view = pieceTemplate.instantiate();
    if (!view) continue;
    view->setName("Piece " + std::to_string(i + 1));
    view->transform().setParent(&wheel->transform(), false);
    view->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    view->transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f * static_cast<float>(i)});
    if (auto* piece = view->getComponent<PieceObject>()) {
      const std::string* custom =
          useCustomBackgrounds && i < CustomBackgrounds.size() ? &CustomBackgrounds[i] : nullptr;
      piece->SetValues(static_cast<int>(i), PiecesOfWheel[i], categoryIcons, custom);
    }
  }
}

void GameController::Start() {
  if (!sdkKey.empty()) rewardedVideo.setSdkKey(sdkKey);
  // Without a unit of its own the page preloads the wrapper's rewarded unit.
  if (adUnitId.empty()) adUnitId = rewardedVideo.wrapperUnit();
  LoadRewardedUnit();
}

void GameController::LoadRewardedUnit() {
  if (!adUnitId.empty()) rewardedVideo.load(adUnitId);
}

void GameController::TurnWheel() {
  SetTurnInteractable(false);
  randomChange = platform::Random::range(0, 3);
  currentLerpRotationTime = 0.0f;
  if (firstSpin) {
    if (PiecesOfWheel.size() > 6) {
      const PieceFeatures& featured = PiecesOfWheel[6];
      if (platform::Image* image = rewardImageHeader.get()) {
        image->sprite = featured.rewardIcon;
        image->gameObject().setActive(true);
      }
      if (platform::Text* text = rewardTextHeader.get()) {
        text->text = std::to_string(featured.rewardAmount);
        text->gameObject().setActive(true);
      }
    }
    firstSpin = false;
  }
  if (onTurnAsked.size() > 0) {
    onTurnAsked.invoke();
  } else {
    TurnOffline();
  }
}

void GameController::TurnToPrize(int sector) {
  if (sector < 0 || sector >= kSectorCount) {
    RefuseTurn("The wheel's answer named no sector");
    return;
  }
  ShowNotice("");
  StartTurn(sector);
}

void GameController::TurnOffline() {
  const int drawn =
      controlResultReward ? GetRewardIndex() : platform::Random::range(0, kSectorCount);
  const int count = static_cast<int>(PiecesOfWheel.size());
  for (int step = 0; step < count; ++step) {
    const int sector = (drawn + step) % count;
    if (PiecesOfWheel[static_cast<std::size_t>(sector)].rewardCategory != RewardEnum::Money) {
      ShowNotice(kOfflineNotice);
      StartTurn(sector);
      return;
    }
  }
  RefuseTurn(kOfflineNotice);
}

void GameController::RefuseTurn(const std::string& message) {
  ShowNotice(message);
  SetTurnInteractable(true);
}

void GameController::StartTurn(int sector) {
  const int turns = platform::Random::range(5, 8);
  finalAngle = sectorsAngles[static_cast<std::size_t>(sector)] - 360.0f * static_cast<float>(turns);
  isStarted = true;
}

void GameController::ShowNotice(const std::string& message) {
  if (platform::Text* text = noticeText.get()) {
    text->text = message;
    text->gameObject().setActive(!message.empty());
  }
}

int GameController::GetRewardIndex() {
  return PrizeForDraw(platform::Random::range(0, 100));
}

int GameController::PrizeForDraw(int r) {
  for (std::size_t i = 0; i < PiecesOfWheel.size(); ++i) {
    if (PiecesOfWheel[i].rewardChance >= r) {
      selectedRewardIndex = static_cast<int>(i);
      rewardSelected = true;
      return selectedRewardIndex;
    }
  }
  // No prize qualifies: the previous draw stands.
  rewardSelected = false;
  return selectedRewardIndex;
}

float GameController::SpinProgress(int curve, float t) {
  const float e =
      curve == 0 ? 1.0f - (1.0f - t) * (1.0f - t) : t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
  return std::clamp(e, 0.0f, 1.0f);
}

void GameController::FixedUpdate() {
  if (!isStarted) return;
  const float t = currentLerpRotationTime / maxLerpRotationTime;
  SetWheelAngle(startAngle + (finalAngle - startAngle) * SpinProgress(randomChange, t));
  currentLerpRotationTime += platform::Time::deltaTime();
  if (currentLerpRotationTime > maxLerpRotationTime) {
    currentLerpRotationTime = maxLerpRotationTime;
    isStarted = false;
    startAngle = std::fmod(finalAngle, 360.0f);
    AwardByAngle();
  }
}

void GameController::SetWheelAngle(float angle) {
  if (platform::GameObject* wheel = wheelParent.get()) {
    wheel->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
  }
}

int GameController::RewardIndexForAngle(float angle) {
  switch (static_cast<int>(std::fmod(angle, 360.0f))) {
    case -90:
      return 0;
    case -135:
      return 1;
    case -180:
      return 2;
    case -225:
      return 3;
    case -270:
      return 4;
    case -315:
      return 5;
    case -360:
    case 0:
      return 6;
    case -45:
      return 7;
    default:
      return -1;
  }
}

void GameController::AwardByAngle() {
  const int index = RewardIndexForAngle(startAngle);
  if (index < 0 || index >= static_cast<int>(PiecesOfWheel.size())) {
    Log::warning("{}", kNoRewardMessage);
    return;
  }
  rewardIndex = index;
  Invoke("ShowPrize", kAwardDelaySeconds);
}

void GameController::ShowPrize() {
  const PieceFeatures& prize = PiecesOfWheel[static_cast<std::size_t>(rewardIndex)];
  if (platform::Image* image = rewardImagePopup.get()) image->sprite = prize.rewardIcon;
  if (platform::Text* text = rewardTextPopup.get()) text->text = std::to_string(prize.rewardAmount);
  if (prize.rewardAmount <= 0) {
    rewardMultiplier = 1;
    SetTurnInteractable(true);
    return;
  }
  if (platform::GameObject* popup = popupPanel.get()) popup->setActive(true);
}

void GameController::ClaimReward() {
  const PieceFeatures& prize = PiecesOfWheel[static_cast<std::size_t>(rewardIndex)];
  if (UiConfetti* confetti = confetiEffect.get()) {
    confetti->mainTexture = prize.confetiIcon;
    confetti->Play();
  }
  if (platform::GameObject* popup = popupPanel.get()) popup->setActive(false);
  PayPrize();
  rewardMultiplier = 1;
  SetTurnInteractable(true);
}

void GameController::PayPrize() {
  const PieceFeatures& prize = PiecesOfWheel[static_cast<std::size_t>(rewardIndex)];
  const int amount = prize.rewardAmount * rewardMultiplier;
  switch (prize.rewardCategory) {
    case RewardEnum::None:
      Log::info("{}", kNoRewardMessage);
      break;
    case RewardEnum::Gold:
      platform::PlayerPrefs::SetInt(kCurrency, platform::PlayerPrefs::GetInt(kCurrency) + amount);
      break;
    case RewardEnum::Money:
      // Booked by the server with the turn that drew it.
      onSatsWon.invoke(amount);
      break;
    default:
      break;
  }
}

void GameController::CallRewardedAd() {
  if (!rewardedVideo.isReady()) return;
  rewardedVideo.show();
  DoubleReward();
}

void GameController::DoubleReward() {
  rewardMultiplier = 1;
  ClaimReward();
}

void GameController::ClosePanel() {
  rewardMultiplier = 1;
  SetTurnInteractable(true);
  if (platform::GameObject* panel = WheelPanel.get()) panel->setActive(false);
}

void GameController::ClaimTurnCost() {
  Log::info(
      "Here you should call your show rewarded ad function and when rewarded ad completed call "
      "DoubleReward() function as result.");
}

void GameController::InitializeRewardedAds() {
  if (!adEventsRegistered_) {
    adEventsRegistered_ = true;
    rewardedVideo.loaded.addListener([this] { retryAttempt = 0; });
    rewardedVideo.loadFailed.addListener([this] {
      retryAttempt += 1;
      Invoke("LoadRewardedUnit", std::exp2(static_cast<float>(std::min(6, retryAttempt))));
    });
    rewardedVideo.displayFailed.addListener([this] { LoadRewardedUnit(); });
    rewardedVideo.hidden.addListener([this] { LoadRewardedUnit(); });
    rewardedVideo.rewarded.addListener([this] { DoubleReward(); });
  }
  LoadRewardedUnit();
}

void GameController::SetTurnInteractable(bool interactable) {
  if (platform::Button* button = turnButton.get()) button->interactable = interactable;
}

}  // namespace menus::FortuneWheel
