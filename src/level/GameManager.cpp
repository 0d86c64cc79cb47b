// Level set-up, star count, win, failure, continue, controls, pause and the level's sounds.
#include "level/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/AdsIAPBridge.h"
#include "ads/watchvideo.h"
#include "level/CharsDisplay.h"
#include "level/GearSystem.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "level/ui_visibility.h"
#include "menus/ButtonsHandler.h"
#include "menus/click_sound.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween_facade.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/player_prefs.h"
#include "presentation/CameraFollow.h"
#include "presentation/CraneCameraControl.h"
#include "presentation/Helppage.h"
#include "presentation/LevelCompletePage.h"
#include "rewards/PlayfabGameController.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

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

void setLabel(const Ref<platform::Text>& label, std::string text) {
  if (platform::Text* t = label.get()) t->text = std::move(text);
}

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

ButtonsHandler* buttonsHandler() {
  GameObject* object = GameObject::find("ButtonsEventHandler");
  auto* handler = object ? object->getComponent<ButtonsHandler>() : nullptr;
  if (!handler) Log::warning("level scene has no button handler \"ButtonsEventHandler\"");
  return handler;
}

void closeHelpPage() {
  if (Helppage::Instance) Helppage::Instance->CloseHelpPage();
}

}  // namespace

GameManager::GameManager() {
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
  Instance = this;
  LevelsEnable();
  ShipSelectedCall();
  for (const auto* hidden :
       {&SharePopUp, &LevelFail_UI, &LevelComplete_UI, &WatchVideoPage, &Pause_UI}) {
    setShown(*hidden, false);
  }
  setShown(Controls_UI, true);
  setShown(TaskDisplay_UI, true);
  StaticVariables::sv_levelFailed = false;
  StaticVariables::sv_levelComplete = false;
  PresentLevel = StaticVariables::my_levelSelected;
}

void GameManager::Start() {
  Is_GameStart = false;
  AllStarsCollected = false;
  levelWon_ = false;
  SetRingsAsGoal();
  PlayerPrefs::SetInt(CollectedRingsKey, 0);
  For_Sounds();
  setLabel(TargetText, "Stars: " + std::to_string(PlayerPrefs::GetInt(CollectedRingsKey)) + "/" +
                           std::to_string(targetRing));
  AdsIAPBridge::ShowInterestitial();
}

void GameManager::Update() {
  if (!platform::Input::getKeyDown(platform::Key::Back)) return;
  ButtonsHandler* handler = buttonsHandler();
  if (!handler) return;
  if (isShown(LevelComplete_UI) || isShown(LevelFail_UI)) {
    handler->Home_Pressed();
  } else if (isShown(Pause_UI)) {
    handler->Resume_Pressed();
  } else {
    handler->Pause_Pressed();
  }
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::LevelsEnable() {
  const int selected = StaticVariables::my_levelSelected;
  if (selected < 1 || selected > static_cast<int>(Levels.size())) {
    Log::warning("no level {} among the {} levels of the scene", selected, Levels.size());
    return;
  }
  GameObject* level = Levels[selected - 1].instantiate();
  NewLevel = level;
  if (level) level->setActive(true);
}

void GameManager::ShipSelectedCall() {
  const int selected = StaticVariables::my_shipSelected;
  if (selected < 1 || selected > static_cast<int>(shipTemplates.size())) {
    Log::warning("no ship {} among the {} ship templates", selected, shipTemplates.size());
    return;
  }
  const platform::Quaternion noRotation{1.0f, 0.0f, 0.0f, 0.0f};
  GameObject* ship = shipTemplates[selected - 1].instantiate(kSpawnPoint, noRotation);
  my_playerShip = ship;
  watchvideo::Ship = ship;
  watchvideo::ShipPosi = kFirstCheckpoint;
  watchvideo::ShipRot = noRotation;
}

void GameManager::SetRingsAsGoal() {
  targetRing = starsNeeded(PresentLevel);
  setLabel(TaskTest, "TASK:Collect " + std::to_string(targetRing) + " Stars");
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
  setLabel(TargetText, "Stars : " + std::to_string(collected) + "/" + std::to_string(targetRing));
  if (collected >= targetRing) AllStarsCollected = true;
}

void GameManager::LevelWin() {
  Is_GameStart = false;
  ShipController::shallowWater = true;
  StaticVariables::sv_levelComplete = true;
  if (StaticVariables::sv_levelFailed) return;
  // A second docking at the drop pier must not pay the same win twice.
  if (levelWon_) return;
  levelWon_ = true;
  setShown(Controls_UI, false);
  setShown(TaskDisplay_UI, false);
  BONUSSCORE = kBonusScore;
  LEVELSCORE = kLevelScore;
  TOTALSCORE = addScore(PlayerPrefs::GetInt(TotalScoreKey, TOTALSCORE), kLevelScore + kBonusScore);
  SaveScore();
  StoreManager::AddCash(kWinCoins);
  if (PlayfabGameController::Instance) PlayfabGameController::Instance->AddPoint(1);
  setShown(LevelComplete_UI, true);
  const int unlocked = PlayerPrefs::GetInt(StaticVariables::prefs_Lvls);
  if (StaticVariables::my_levelSelected >= unlocked && unlocked < kLastLevel) {
    PlayerPrefs::SetInt(StaticVariables::prefs_Lvls, unlocked + 1);
  }
  stop(Play_BGS);
  play(LC_BGS);
  fadeIn(LC_BGS);
}

void GameManager::LevelFail() {
  Is_GameStart = false;
  ShipController::shallowWater = true;
  StaticVariables::sv_levelFailed = true;
  // Only a paid win ends the level for good. Docking at the drop pier marks the level complete
  // 5 s before the win; a failure in that window refuses the win, so it must offer the continue.
  if (levelWon_ || isShown(LevelFail_UI)) return;
  setShown(Controls_UI, false);
  setShown(TaskDisplay_UI, false);
  stop(Play_BGS);
  play(LF_BGS);
  fadeIn(LF_BGS);
  setShown(WatchVideoPage, true);
  closeHelpPage();
}

void GameManager::ShowLevelFailPage() {
  closeHelpPage();
  setShown(LevelFail_UI, true);
}

void GameManager::ResetShip() {
  Is_GameStart = true;
  ShipController::shallowWater = false;
  StaticVariables::sv_levelFailed = false;
  platform::Time::setTimeScale(1.0f);
  StaticVariables::sv_levelComplete = false;
  Is_DriveStart = true;
  setShown(Controls_UI, true);
  setShown(TaskDisplay_UI, true);
  setShown(WatchVideoPage, false);

  my_playerShip = watchvideo::Ship;
  if (GameObject* ship = my_playerShip.get()) {
    ship->transform().setPositionAndRotation(watchvideo::ShipPosi, watchvideo::ShipRot);
    // A boat frozen at the drop pier could never reach the missing stars after the continue.
    if (auto* body = ship->getComponent<platform::Rigidbody>(); body && body->isKinematic()) {
      body->setIsKinematic(false);
    }
  }
  if (GearSystem::Instance) {
    if (auto* lever = GearSystem::Instance->gearSlider.get()) lever->setValue(2.0f);
  }
  MyCarGui_Come();
  if (GameObject* ship = my_playerShip.get()) {
    if (auto* drive = ship->getComponent<ShipController>()) {
      drive->setEnabled(true);
    } else {
      ship->addComponent<ShipController>();
    }
  }
  if (GameObject* rammed = AI_Ship.get()) {
    if (auto* body = rammed->getComponent<platform::Rigidbody>()) body->setIsKinematic(false);
  }
  if (TimeManager* clock = TimeManager::Instance;
      clock && clock->displayMinutes <= 0 && clock->displaySeconds <= 1) {
    TimeManager::timerfalse = false;
    TimeManager::guiTime = 30.0f;
  }
  if (CraneCameraControl* swipe = CraneCameraControl::obj) {
    swipe->islevelFial = false;
    GameObject& camera = swipe->gameObject();
    camera.setActive(false);
    camera.setActive(true);
  }
  play(Play_BGS);
  stop(LF_BGS);
  fadeIn(Play_BGS);
}

void GameManager::MyCarGui_Come() {
  if (TimeManager::Instance) TimeManager::Instance->ResetTimer();
  Is_GameStart = true;
  Is_DriveStart = true;
  for (const auto& control : mySteer_Slider) setShown(control, true);
}

void GameManager::MyCarGui_Go() {
  for (const auto& control : mySteer_Slider) setShown(control, false);
}

void GameManager::PauseCome() {
  setShown(Controls_UI, false);
  setShown(Pause_UI, true);
}

void GameManager::PauseGo() {
  setShown(Controls_UI, true);
  setShown(Pause_UI, false);
  Is_GameStart = true;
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
  CharsDisplay* pilot = CharsDisplay::Instance;
  if (!pilot) return;
  // Only the bow view looks into the wheelhouse.
  if (CameraFollow::camviewvalue == 2) {
    pilot->PilotPresence();
  } else {
    pilot->PilotAbsent();
  }
}

void GameManager::SaveScore() {
  PlayerPrefs::SetInt(TotalScoreKey, TOTALSCORE);
  GetSavedScore();
}

int GameManager::GetSavedScore() {
  if (PlayerPrefs::HasKey(TotalScoreKey)) {
    TOTALSCORE = PlayerPrefs::GetInt(TotalScoreKey);
  } else {
    TOTALSCORE = 0;
    PlayerPrefs::SetInt(TotalScoreKey, 0);
  }
  return TOTALSCORE;
}

void GameManager::ShareCoins() {
  Invoke("AddCash", 1.0f);
}

void GameManager::AddCash() {
  LevelCompletePage* page = LevelCompletePage::Instance;
  if (page) setLabel(page->Cash_Avail, std::to_string(StoreManager::GetCash()));
}

void GameManager::SharePressed(const std::string& /*message*/) {
  PlayClickSound();
}

void GameManager::AsksharePopUp() {
  setShown(FBSharePopup, true);
}

void GameManager::HideFbShare() {
  setShown(FBSharePopup, false);
}

void GameManager::CallRateAfterDelayShare() {
  setShown(SharePopUp, true);
}

void GameManager::RemoveShare() {
  setShown(SharePopUp, false);
}
