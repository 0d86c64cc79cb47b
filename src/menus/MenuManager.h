// The menu scene's page controller: title, main menu, settings, mode and environment panels,
// level selection in and out, sound switch, daily-bonus count, exit and quit dialogs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "menus/LevelSelectionManager.h"
#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class MenuManager : public platform::Component {
 public:
  static constexpr float kMenuArrivalDelay = 1.1f;
  static constexpr float kMenuReturnDelay = 0.15f;

  using ObjectRef = platform::Ref<platform::GameObject>;

  MenuManager();

  ObjectRef Menu_Setup;
  ObjectRef LvlSel_Setup;
  ObjectRef Sett_Setup;
  ObjectRef FreeCoinsPage_;
  ObjectRef ModePanel;
  ObjectRef EnvironmentPanel;
  ObjectRef LoadingPanel;
  ObjectRef lvlSelMask;
  std::vector<ObjectRef> PreMenu_Btns;
  std::vector<ObjectRef> Menuu_Btns;
  std::vector<ObjectRef> LevelSel_Btns;  // at least 12
  std::vector<ObjectRef> Levels_Icons;   // one per level page
  std::vector<ObjectRef> Sett_Btns;      // at least 8
  ObjectRef QuitPage;
  ObjectRef QuitPos2;
  ObjectRef exitpage;
  platform::Ref<platform::Image> Btn_Sound;
  std::array<std::string, 2> OnOff_Btns{"sound_on", "sound_off"};
  platform::Ref<platform::AudioSource> PreMenu_BGS;
  platform::Ref<platform::AudioSource> Menu_BGS;
  std::vector<std::int32_t> day;
  platform::Ref<LevelSelectionManager> levelSelection;
  bool Is_LS_page = false;

  // Main-menu button k grows in after `firstButtonDelay` + 0.1 k s: the scene's opening waits for
  // the title page to go, a return from settings or the level selection only for their buttons.
  void Menuu_Come(float firstButtonDelay = kMenuArrivalDelay);
  void Menuu_Go();
  void Title_Menu_Go();
  void Title_Page_Go();
  void Title_Menu_Come();
  void Settings_Come();
  void Settings_Go();
  void LvlSel_Go();
  void LvlSel_Come();
  void LvlSel_Only();
  void ModeSelection();
  void EnviSelection();
  void SwitchSound();
  void ShowDailyBonus();
  void ShowDailyPage();
  void ShowFreeCoinsPage();
  void For_Sounds();
  void ShowExit(bool show);
  void ExitScene();
  void yesBtn();
  void NoBtn();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DropWood();
  void showLoadingCover();
  void setLevelPlayInteractable(bool interactable);
};

}  // namespace menus
