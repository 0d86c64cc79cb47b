// The level's home, pause and resume buttons.
#include "menus/ButtonsHandler.h"

#include "level/GameManager.h"
#include "menus/click_sound.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "state/StaticVariables.h"

ButtonsHandler::ButtonsHandler() {
  bindOperation("Home_Pressed", [this] { Home_Pressed(); });
  bindOperation("Pause_Pressed", [this] { Pause_Pressed(); });
  bindOperation("Resume_Pressed", [this] { Resume_Pressed(); });
}

void ButtonsHandler::Home_Pressed() {
  PlayClickSound();
  GameManager::Is_GameStart = false;
  if (GameManager::Instance) GameManager::Instance->PauseGo();
  platform::Time::setTimeScale(1.0f);
  StaticVariables::sv_goToLvl = true;
  StaticVariables::sv_LoadScene = "MenuScene";
  platform::SceneManager::loadScene("Loading");
}

void ButtonsHandler::Pause_Pressed() {
  PlayClickSound();
  GameManager::Is_GameStart = false;
  if (GameManager::Instance) GameManager::Instance->PauseCome();
  platform::Time::setTimeScale(0.0f);
}

void ButtonsHandler::Resume_Pressed() {
  PlayClickSound();
  platform::Time::setTimeScale(1.0f);
  if (GameManager::Instance) GameManager::Instance->PauseGo();
}
