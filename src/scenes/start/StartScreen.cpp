// Opening "MenuScene" after the start scene's wait.
#include "scenes/start/StartScreen.h"

#include "platform/engine/scene_manager.h"

StartScreen::StartScreen() {
  bindOperation("OpenMenu", [this] { OpenMenu(); });
}

void StartScreen::Start() {
  Invoke("OpenMenu", kMenuAfterSeconds);
}

void StartScreen::OpenMenu() {
  platform::SceneManager::loadScene("MenuScene");
}
