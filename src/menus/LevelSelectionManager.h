// The level pager: seven pages of three levels, lock overlays, the tapped level's glow and the
// play button that starts it through the loading screen.
#pragma once

#include <vector>

#include "menus/LevelSpriteChange.h"
#include "menus/SkyChanger.h"
#include "menus/menu_run.h"
#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween_ease.h"
#include "platform/engine/tween_handle.h"

namespace menus {

class LevelSelectionManager : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  static constexpr int kLevelCount = 20;
  static constexpr int kLevelsPerPage = 3;
  static constexpr int kLastPage = 6;

  explicit LevelSelectionManager(MenuRun& run);

  ObjectRef Levelsobj;
  std::vector<ObjectRef> Allevels;
  std::vector<ObjectRef> Lockobj;
  ObjectRef levelparent;
  std::vector<platform::Ref<LevelSpriteChange>> levelsArr;
  platform::Ref<platform::AudioSource> Swipe_BS;
  ObjectRef Play_btn;
  bool levelClicked = false;
  int LevelNo = 1;

  // The page shown, from 0; it is the run's, so it outlives the scene.
  int& lvlNumber;
  int UnlockedLvlNumbr = 0;  // "a" as the screen started
  SkyChanger& sky;           // the run's, for the level scene

  void levelClick(int levelNum);
  void hilieght(LevelSpriteChange& ls);
  void NextTruck();
  void PrevTruck();
  void GotoShipSelection();
  void Back_Pressed();
  void PLaySel_Pressed();
  void HighLight();
  void CheckLocksLevels();

  // The sky theme of the level scene for a level: 1, 2 or 3.
  static int skyThemeFor(int level);

  void Start() override;

 private:
  void hideAllPages();
  void openPage(int page, float delay, platform::Ease ease);
  void resetPlayButton();
  void playAttention();

  platform::TweenHandle attention_;
};

}  // namespace menus
