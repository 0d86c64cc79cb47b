// Level set-up, star count, win, failure, continue, controls, pause and the level's sounds.
#include "level/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "level/CharsDisplay.h"
#include "level/GearSystem.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween_facade.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"
#include "widgets/visibility.h"

namespace level {

using platform::GameObject;
using platform::PlayerPrefs;
using platform::Ref;

namespace {

const platform::Vector3 kSpawnPoint{630.9f, 124.0f, 143.0f};
// A continue before the first ring starts a little ahead of the spawn point.
const platform::Vector3 kFirstCheckpoint{630.9f, 124.0f, 143.6f};
constexpr int kLevelScore = 1000;
constexpr int kBonusScore = 500;
constexpr int kWinCoins = 1000;
constexpr int kLastLevel = 20;
constexpr float kMusicVolume = 0.75f;
constexpr float kMusicFadeSeconds = 3.0f;
constexpr float kSteerRate = 20.0f;  // steering units per second while a button is held
constexpr float kFullLock = 1.5f;
constexpr float kPressedScale = 0.85f;

void play(const Ref<platform::AudioSource>& source) {
  if (auto* s = source.get()) s->play();
}

void stop(const Ref<platform::AudioSource>& source) {
  if (auto* s = source.get()) s->stop();
}

void fadeIn(const Ref<platform::AudioSource>& source) {
  if (auto* s = source.get()) platform::Tween::volumeTo(*s, kMusicVolume, kMusicFadeSeconds);
}

Ref<platform::AudioSource> findSource(std::string_view name) {
  GameObject* object = GameObject::find(name);
  auto* source = object ? object->getComponent<platform::AudioSource>() : nullptr;
  if (!source) Log::warning("level scene has no audio source \"{}\"", name);
  return source;
}

int starsNeeded(int level) {
  static constexpr int kStars[kLastLevel] = {2,  3,  4, 5,  6,  6,  7,  8,  8,  9,
                                             10, 10, 9, 10, 10, 10, 10, 10, 11, 20};
  return level >= 1 && level <= kLastLevel ? kStars[level - 1] : 5;
}

// Adds a win's score without running past the 32-bit range.
int addScore(int total, int points) {
  const std::int64_t sum = static_cast<std::int64_t>(total) + points;
  return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

GameManager::GameManager(LevelState& state) : LevelPart(state) {
  // The operations that timed steps and messages reach by name.
  bindOperation("LevelWin", [this] { LevelWin(); });
  bindOperation("LevelFail", [this] { LevelFail(); });
  bindOperation("ShowLevelFailPage", [this] { ShowLevelFailPage(); });
  bindOperation("ResetShip", [this] { ResetShip(); });
  bindOperation("CheckLevelComplete", [this] { CheckLevelComplete(); });
  bindOperation("MyCarGui_Come", [this] { MyCarGui_Come(); });
  bindOperation("MyCarGui_Go", [this] { MyCarGui_Go(); });
  bindOperation("AddCash", [this] { AddCash(); });
}

void GameManager::Awake() {
  platform::Time::setTimeScale(1.0f);
  state_.gameManager = this;
  LevelsEnable();
  ShipSelectedCall();
  for (const auto* hidden :
       {&SharePopUp, &LevelFail_UI, &LevelComplete_UI, &WatchVideoPage, &Pause_UI}) {
    widgets::setShown(*hidden, false);
  }
  widgets::setShown(Controls_UI, true);
  widgets::setShown(TaskDisplay_UI, true);
  state::StaticVariables::sv_levelFailed = false;
  state::StaticVariables::sv_levelComplete = false;
  state_.PresentLevel = state::StaticVariables::my_levelSelected;
}

void GameManager::Start() {
  state_.Is_GameStart = false;
  state_.AllStarsCollected = false;
  levelWon_ = false;
  SetRingsAsGoal();
  PlayerPrefs::SetInt(CollectedRingsKey, 0);
  For_Sounds();
  showStarCount(PlayerPrefs::GetInt(CollectedRingsKey));
  onStarted.invoke();
}

void GameManager::Update() {
  if (!platform::Input::getKeyDown(platform::Key::Back)) return;
  if (widgets::isShown(LevelComplete_UI) || widgets::isShown(LevelFail_UI)) {
    onBackKey.invoke(LevelBackKey::Home);
  } else if (widgets::isShown(Pause_UI)) {
    onBackKey.invoke(LevelBackKey::Resume);
  } else {
    onBackKey.invoke(LevelBackKey::Pause);
  }
}

void GameManager::LevelsEnable() {
  const int selected = state::StaticVariables::my_levelSelected;
  if (selected < 1 || selected > static_cast<int>(Levels.size())) {
    Log::warning("no level {} among the {} levels of the scene", selected, Levels.size());
    return;
  }
  GameObject* level = Levels[selected - 1].instantiate();
  NewLevel = level;
  if (level) level->setActive(true);
}

void GameManager::ShipSelectedCall() {
  const int selected = state::StaticVariables::my_shipSelected;
  if (selected < 1 || selected > static_cast<int>(shipTemplates.size())) {
    Log::warning("no ship {} among the {} ship templates", selected, shipTemplates.size());
    return;
  }
  const platform::Quaternion noRotation{1.0f, 0.0f, 0.0f, 0.0f};
  GameObject* ship = shipTemplates[selected - 1].instantiate(kSpawnPoint, noRotation);
  my_playerShip = ship;
  state_.Ship = ship;
  state_.ShipPosi = kFirstCheckpoint;
  state_.ShipRot = noRotation;
}

void GameManager::SetRingsAsGoal() {
  state_.targetRing = starsNeeded(state_.PresentLevel);
  widgets::setText(TaskTest, "TASK:Collect " + std::to_string(state_.targetRing) + " Stars");
}

void GameManager::For_Sounds() {
  Play_BGS = findSource("Play_BGS");
  LF_BGS = findSource("LF_BGS");
  LC_BGS = findSource("LC_BGS");
  play(Play_BGS);
  stop(LF_BGS);
  stop(LC_BGS);
  fadeIn(Play_BGS);
}

void GameManager::CheckLevelComplete() {
  PlayerPrefs::SetInt(CollectedRingsKey, PlayerPrefs::GetInt(CollectedRingsKey) + 1);
  const int collected = PlayerPrefs::GetInt(CollectedRingsKey);
  showStarCount(collected);
  if (collected >= state_.targetRing) state_.AllStarsCollected = true;
}

void GameManager::showStarCount(int collected) {
  // Rings passed after the goal still count, but the counter never reads past its goal.
  const int shown = std::min(collected, state_.targetRing);
  widgets::setText(TargetText,
                   "Stars: " + std::to_string(shown) + "/" + std::to_string(state_.targetRing));
}

void GameManager::LevelWin() {
  state_.Is_GameStart = false;
  state_.shallowWater = true;
  state::StaticVariables::sv_levelComplete = true;
  if (state::StaticVariables::sv_levelFailed) return;
  // A second docking at the drop pier must not pay the same win twice.
  if (levelWon_) return;
  levelWon_ = true;
  widgets::setShown(Controls_UI, false);
  widgets::setShown(TaskDisplay_UI, false);
  state_.BONUSSCORE = kBonusScore;
  state_.LEVELSCORE = kLevelScore;
  state_.TOTALSCORE =
      addScore(PlayerPrefs::GetInt(TotalScoreKey, state_.TOTALSCORE), kLevelScore + kBonusScore);
  SaveScore();
  state::StoreManager::AddCash(kWinCoins);
  widgets::setShown(LevelComplete_UI, true);
  const int unlocked = PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls);
  if (state::StaticVariables::my_levelSelected >= unlocked && unlocked < kLastLevel) {
    PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, unlocked + 1);
  }
  stop(Play_BGS);
  play(LC_BGS);
  fadeIn(LC_BGS);
  onWon.invoke(
      LevelResult{state_.PresentLevel, kLevelScore, kBonusScore, state_.TOTALSCORE, kWinCoins});
}

void GameManager::LevelFail() {
  state_.Is_GameStart = false;
  state_.shallowWater = true;
  state::StaticVariables::sv_levelFailed = true;
  // Only a paid win ends the level for good. Docking at the drop pier marks the level complete
  // 5 s before the win; a failure in that window refuses the win, so it must offer the continue.
  if (levelWon_ || widgets::isShown(LevelFail_UI)) return;
  widgets::setShown(Controls_UI, false);
  widgets::setShown(TaskDisplay_UI, false);
  stop(Play_BGS);
  play(LF_BGS);
  fadeIn(LF_BGS);
  widgets::setShown(WatchVideoPage, true);
  onFailed.invoke();
}

void GameManager::ShowLevelFailPage() {
  onFailPageShown.invoke();
  widgets::setShown(LevelFail_UI, true);
}

void GameManager::ResetShip() {
  // A crash's fail still pending would undo the continue.
  CancelInvoke("LevelFail");
  state_.Is_GameStart = true;
  state_.shallowWater = false;
  state::StaticVariables::sv_levelFailed = false;
  platform::Time::setTimeScale(1.0f);
  state::StaticVariables::sv_levelComplete = false;
  state_.Is_DriveStart = true;
  widgets::setShown(Controls_UI, true);
  widgets::setShown(TaskDisplay_UI, true);
  widgets::setShown(WatchVideoPage, false);

  my_playerShip = state_.Ship;
  if (GameObject* ship = my_playerShip.get()) {
    ship->transform().setPositionAndRotation(state_.ShipPosi, state_.ShipRot);
    // A boat frozen at the drop pier could never reach the missing stars after the continue.
    if (auto* body = ship->getComponent<platform::Rigidbody>(); body && body->isKinematic()) {
      body->setIsKinematic(false);
    }
  }
  if (GearSystem* gear = state_.gear.get()) {
    if (auto* lever = gear->gearSlider.get()) lever->setValue(2.0f);
  }
  MyCarGui_Come();
  if (GameObject* ship = my_playerShip.get()) {
    if (auto* drive = ship->getComponent<ShipController>()) {
      drive->setEnabled(true);
    } else {
      ship->addComponent<ShipController>(state_);
    }
  }
  if (GameObject* rammed = state_.AI_Ship.get()) {
    if (auto* body = rammed->getComponent<platform::Rigidbody>()) body->setIsKinematic(false);
  }
  if (TimeManager* clock = state_.clock.get();
      clock && clock->displayMinutes <= 0 && clock->displaySeconds <= 1) {
    state_.timerfalse = false;
    state_.guiTime = 30.0f;
  }
  play(Play_BGS);
  stop(LF_BGS);
  fadeIn(Play_BGS);
  onContinued.invoke();
}

void GameManager::MyCarGui_Come() {
  if (TimeManager* clock = state_.clock.get()) clock->ResetTimer();
  state_.Is_GameStart = true;
  state_.Is_DriveStart = true;
  for (const auto& control : mySteer_Slider) widgets::setShown(control, true);
}

void GameManager::MyCarGui_Go() {
  for (const auto& control : mySteer_Slider) widgets::setShown(control, false);
}

void GameManager::PauseCome() {
  widgets::setShown(Controls_UI, false);
  widgets::setShown(Pause_UI, true);
}

void GameManager::PauseGo() {
  widgets::setShown(Controls_UI, true);
  widgets::setShown(Pause_UI, false);
  state_.Is_GameStart = true;
}

void GameManager::LeftButton() {
  SteerValue1 =
      std::clamp(SteerValue1 - kSteerRate * platform::Time::deltaTime(), -kFullLock, 0.0f);
}

void GameManager::RightButton() {
  SteerValue1 = std::clamp(SteerValue1 + kSteerRate * platform::Time::deltaTime(), 0.0f, kFullLock);
}

void GameManager::ResetSteer() {
  SteerValue1 = 0.0f;
}

void GameManager::buttonDown(GameObject& button) {
  button.transform().setLocalScale(platform::Vector3{kPressedScale});
}

void GameManager::buttonUp(GameObject& button) {
  button.transform().setLocalScale(platform::Vector3{1.0f});
}

void GameManager::CheckDriver() {
  CharsDisplay* pilot = state_.pilot.get();
  if (!pilot) return;
  // Only the bow view looks into the wheelhouse.
  if (state_.camviewvalue == LevelState::kBowView) {
    pilot->PilotPresence();
  } else {
    pilot->PilotAbsent();
  }
}

void GameManager::SaveScore() {
  PlayerPrefs::SetInt(TotalScoreKey, state_.TOTALSCORE);
  GetSavedScore();
}

int GameManager::GetSavedScore() {
  if (PlayerPrefs::HasKey(TotalScoreKey)) {
    state_.TOTALSCORE = PlayerPrefs::GetInt(TotalScoreKey);
  } else {
    state_.TOTALSCORE = 0;
    PlayerPrefs::SetInt(TotalScoreKey, 0);
  }
  return state_.TOTALSCORE;
}

void GameManager::ShareCoins() {
  Invoke("AddCash", 1.0f);
}

void GameManager::AddCash() {
  widgets::setText(Cash_Avail, state::StoreManager::CoinsText(state::StoreManager::GetCash()));
}

void GameManager::AsksharePopUp() {
  widgets::setShown(FBSharePopup, true);
}

void GameManager::HideFbShare() {
  widgets::setShown(FBSharePopup, false);
}

void GameManager::CallRateAfterDelayShare() {
  widgets::setShown(SharePopUp, true);
}

void GameManager::RemoveShare() {
  widgets::setShown(SharePopUp, false);
}

}  // namespace level
