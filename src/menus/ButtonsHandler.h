// The shared button router of the menu and level scenes: each operation clicks, then moves to a
// page or a scene.
#pragma once

#include <string>

#include "level/GameManager.h"
#include "menus/MenuManager.h"
#include "menus/menu_links.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace menus {

class ButtonsHandler : public platform::Component {
 public:
  ButtonsHandler();

  // The level scene's fact page, shown by the next button of the complete page.
  platform::Ref<platform::GameObject> FactPage;
  // The menu scene's page controller; the level scene has none.
  platform::Ref<MenuManager> menu;
  // The level scene's controller; the menu scene has none.
  platform::Ref<level::GameManager> levelController;
  // The page that lists the maker's games.
  std::string MoreGamesLink = menuLinks().moreGames;

  void Btn_Sound();
  // The title page's continue: the main menu comes in after the click.
  void Continue_Pressed();
  // Main menu play: ship selection through the loading scene.
  void Play_M_Pressed();
  void Back_LS_Pressed();
  void Back_SS_Pressed();
  void Play_SS_Pressed();
  void Replay_Pressed();
  // Complete page next: the fact page, which leads on to ship selection.
  void Next_Pressed();
  // Back to the mode panel and level selection of the menu, through the loading scene.
  void Home_Pressed();
  // Back to the main menu, through the loading scene.
  void Home_L();
  // Stops the level clock, opens the pause page and freezes time.
  void Pause_Pressed();
  // Restarts time and closes the pause page.
  void Resume_Pressed();
  void Settings_Pressed();
  void Back_Sett_Pressed();
  void MoreGames_Pressed();
  void SharePressed();
  void ShareNo();
  void RateNowPressed();
  void RateNo();
  void Achievements();
  void LeaderBoard();
  void share();

 private:
  void leaveLevel();
};

}  // namespace menus
