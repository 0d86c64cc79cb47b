// The level controller: builds the chosen level and boat, counts stars, wins, fails and continues.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"
#include "platform/ui/graphic.h"

class GameManager : public platform::Component {
 public:
  // Entry i is level i + 1; only the selected one is copied into play.
  std::vector<platform::Prefab> Levels;
  // Entry i is ship number i + 1.
  std::vector<platform::Prefab> shipTemplates;
  platform::Ref<platform::GameObject> my_playerShip;
  platform::Ref<platform::GameObject> NewLevel;

  platform::Ref<platform::GameObject> LevelFail_UI;
  platform::Ref<platform::GameObject> LevelComplete_UI;
  platform::Ref<platform::GameObject> Pause_UI;
  platform::Ref<platform::GameObject> Controls_UI;
  platform::Ref<platform::GameObject> TaskDisplay_UI;
  // The steering controls, shown and hidden together.
  std::vector<platform::Ref<platform::GameObject>> mySteer_Slider;
  // Found by the object names "Play_BGS", "LF_BGS" and "LC_BGS" in the second set-up step.
  platform::Ref<platform::AudioSource> Play_BGS;
  platform::Ref<platform::AudioSource> LF_BGS;
  platform::Ref<platform::AudioSource> LC_BGS;
  platform::Ref<platform::Text> TargetText;  // star counter
  platform::Ref<platform::Text> TaskTest;    // task line
  platform::Ref<platform::GameObject> WatchVideoPage;
  platform::Ref<platform::GameObject> SharePopUp;
  platform::Ref<platform::GameObject> FBSharePopup;
  // Steering input in [-1.5, 1.5], read by the drive model every frame.
  float SteerValue1 = 0.0f;

  static inline GameManager* Instance = nullptr;
  static inline int TOTALSCORE = 0;  // mirrors the stored "TIDERUNNER"
  static inline int LEVELSCORE = 0;
  static inline int BONUSSCORE = 0;
  static inline bool Is_GameStart = false;  // the level clock may run
  static inline bool Is_DriveStart = false;
  static inline int PresentLevel = 0;  // 1-based
  static inline int targetRing = 0;
  static inline bool AllStarsCollected = false;
  // The AI ship the boat last crashed into.
  static inline platform::Ref<platform::GameObject> AI_Ship;

  static constexpr std::string_view TotalScoreKey = "TIDERUNNER";
  static constexpr std::string_view CollectedRingsKey = "CollectedRings";

  GameManager();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LevelsEnable();
  void ShipSelectedCall();
  void SetRingsAsGoal();
  void For_Sounds();
  void CheckLevelComplete();
  void LevelWin();
  void LevelFail();
  void ShowLevelFailPage();
  void ResetShip();
  void MyCarGui_Come();
  void MyCarGui_Go();
  void PauseCome();
  void PauseGo();
  void LeftButton();
  void RightButton();
  void ResetSteer();
  void buttonDown(platform::GameObject& button);
  void buttonUp(platform::GameObject& button);
  void CheckDriver();
  void SaveScore();
  int GetSavedScore();
  void ShareCoins();
  void AddCash();
  void SharePressed(const std::string& message);
  void AsksharePopUp();
  void HideFbShare();
  void CallRateAfterDelayShare();
  void RemoveShare();

 private:
  bool levelWon_ = false;  // this level's win has been paid
};
