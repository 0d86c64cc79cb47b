// The level controller: builds the chosen level and boat, counts stars, wins, fails and continues.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/LevelPart.h"
#include "platform/audio/audio.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace level {

// What a won level paid, as the complete page and the rewards credit see it.
struct LevelResult {
  int level = 0;
  int levelScore = 0;
  int bonusScore = 0;
  int totalScore = 0;
  int coins = 0;
};

// What the back key asks of the level's pages.
enum class LevelBackKey { Home, Resume, Pause };

class GameManager : public LevelPart {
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
  platform::Ref<platform::Text> Cash_Avail;  // the complete page's coin balance
  // Steering input in [-1.5, 1.5], read by the drive model every frame.
  float SteerValue1 = 0.0f;

  // What the level announces; the scene builder connects the pages, ads and rewards.
  platform::UiEvent<> onStarted;
  platform::UiEvent<const LevelResult&> onWon;
  platform::UiEvent<> onFailed;
  platform::UiEvent<> onFailPageShown;
  platform::UiEvent<> onContinued;
  // A crash into an AI ship: the cameras orbit it until a continue.
  platform::UiEvent<> onCrashed;
  // The door view while a pier's door cycle runs (true), the swipe camera again (false).
  platform::UiEvent<bool> onDoorView;
  // The boat is released after boarding.
  platform::UiEvent<> onReleased;
  platform::UiEvent<LevelBackKey> onBackKey;

  static constexpr std::string_view TotalScoreKey = "TIDERUNNER";
  static constexpr std::string_view CollectedRingsKey = "CollectedRings";

  explicit GameManager(LevelState& state);

  void Awake() override;
  void Start() override;
  void Update() override;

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
  void AsksharePopUp();
  void HideFbShare();
  void CallRateAfterDelayShare();
  void RemoveShare();

 private:
  void showStarCount(int collected);
  bool levelWon_ = false;  // this level's win has been paid
};

}  // namespace level
