// The routes of the menu and level buttons.
#include "menus/ButtonsHandler.h"

#include "level/GameManager.h"
#include "menus/click_sound.h"
#include "platform/core/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ipc/system_browser.h"
#include "state/StaticVariables.h"

namespace menus {

namespace {

void openThroughLoading(const char* scene) {
  state::StaticVariables::sv_LoadScene = scene;
  platform::SceneManager::loadScene("Loading");
}

}  // namespace

ButtonsHandler::ButtonsHandler() {
  bindOperation("Btn_Sound", [this] { Btn_Sound(); });
  bindOperation("Continue_Pressed", [this] { Continue_Pressed(); });
  bindOperation("Play_M_Pressed", [this] { Play_M_Pressed(); });
  bindOperation("Back_LS_Pressed", [this] { Back_LS_Pressed(); });
  bindOperation("Back_SS_Pressed", [this] { Back_SS_Pressed(); });
  bindOperation("Play_SS_Pressed", [this] { Play_SS_Pressed(); });
  bindOperation("Replay_Pressed", [this] { Replay_Pressed(); });
  bindOperation("Next_Pressed", [this] { Next_Pressed(); });
  bindOperation("Home_Pressed", [this] { Home_Pressed(); });
  bindOperation("Home_L", [this] { Home_L(); });
  bindOperation("Pause_Pressed", [this] { Pause_Pressed(); });
  bindOperation("Resume_Pressed", [this] { Resume_Pressed(); });
  bindOperation("Settings_Pressed", [this] { Settings_Pressed(); });
  bindOperation("Back_Sett_Pressed", [this] { Back_Sett_Pressed(); });
  bindOperation("MoreGames_Pressed", [this] { MoreGames_Pressed(); });
}

void ButtonsHandler::Btn_Sound() {
  PlayClickSound();
}

void ButtonsHandler::Continue_Pressed() {
  Invoke(
      [target = menu] {
        PlayClickSound();
        platform::Time::setTimeScale(1.0f);
        if (MenuManager* page = target.get()) {
          page->Menuu_Come();
          page->Title_Menu_Go();
        }
      },
      0.2f);
}

void ButtonsHandler::Play_M_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  openThroughLoading("ShipSelect");
}

void ButtonsHandler::Back_LS_Pressed() {
  PlayClickSound();
  if (MenuManager* page = menu.get()) {
    page->Menuu_Come(MenuManager::kMenuReturnDelay);
    page->LvlSel_Go();
  }
}

void ButtonsHandler::Back_SS_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  platform::SceneManager::loadScene("ShipSelection");
}

void ButtonsHandler::Play_SS_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  platform::SceneManager::loadScene("AllLevels");
}

void ButtonsHandler::Replay_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  openThroughLoading("AllLevels");
}

void ButtonsHandler::Next_Pressed() {
  PlayClickSound();
  state::StaticVariables::sv_goToLvl = true;
  if (level::GameManager* manager = levelController.get()) {
    if (platform::GameObject* page = manager->LevelComplete_UI.get()) page->setActive(false);
  }
  if (platform::GameObject* page = FactPage.get()) {
    page->setActive(true);
  } else {
    Log::warning("level scene has no fact page; going on to ship selection");
    openThroughLoading("ShipSelect");
  }
}

void ButtonsHandler::Home_Pressed() {
  PlayClickSound();
  leaveLevel();
  state::StaticVariables::sv_goToLvl = true;
  openThroughLoading("MenuScene");
}

void ButtonsHandler::Home_L() {
  PlayClickSound();
  leaveLevel();
  state::StaticVariables::sv_goToMenu = true;
  openThroughLoading("MenuScene");
}

void ButtonsHandler::leaveLevel() {
  if (level::GameManager* manager = levelController.get()) {
    manager->state().Is_GameStart = false;
    manager->PauseGo();
  }
  platform::Time::setTimeScale(1.0f);
}

void ButtonsHandler::Pause_Pressed() {
  PlayClickSound();
  if (level::GameManager* manager = levelController.get()) {
    manager->state().Is_GameStart = false;
    manager->PauseCome();
  }
  platform::Time::setTimeScale(0.0f);
}

void ButtonsHandler::Resume_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  if (level::GameManager* manager = levelController.get()) manager->PauseGo();
}

void ButtonsHandler::Settings_Pressed() {
  PlayClickSound();
  if (MenuManager* page = menu.get()) page->Settings_Come();
}

void ButtonsHandler::Back_Sett_Pressed() {
  PlayClickSound();
  if (MenuManager* page = menu.get()) {
    page->Menuu_Come(MenuManager::kMenuReturnDelay);
    page->Settings_Go();
  }
}

void ButtonsHandler::MoreGames_Pressed() {
  PlayClickSound();
  if (MoreGamesLink.empty()) {
    Log::warning("no link configured for the maker's games");
    return;
  }
  platform::SystemBrowser::OpenURL(MoreGamesLink);
}

void ButtonsHandler::SharePressed() {
  PlayClickSound();
}
void ButtonsHandler::ShareNo() {
  PlayClickSound();
}
void ButtonsHandler::RateNowPressed() {
  PlayClickSound();
}
void ButtonsHandler::RateNo() {
  PlayClickSound();
}
void ButtonsHandler::Achievements() {
  PlayClickSound();
}
void ButtonsHandler::LeaderBoard() {
  PlayClickSound();
}
void ButtonsHandler::share() {
  PlayClickSound();
}

}  // namespace menus
