// The loading bar's fill, its label and the hand-over to the target scene.
#include "scenes/loading/LoadGameScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"

namespace {

constexpr float kPercentPerSecond = 40.0f;
constexpr float kFull = 100.0f;
constexpr float kLoadStartSeconds = 2.0f;

}  // namespace

LoadGameScript::LoadGameScript() {
  bindOperation("LoadNextScene", [this] { LoadNextScene(); });
}

void LoadGameScript::Start() {
  if (loadingText) loadingText->text = "Loading 0 %";
  Invoke("LoadNextScene", kLoadStartSeconds);
  setProgress(0.0f);
  platform::PlayerPrefs::SetInt("ISFromLoadingPage", 0);
  levelName = state::StaticVariables::sv_LoadScene;
  // Nothing would ever open, and the player would wait on a full bar for good.
  if (levelName.empty() || !platform::SceneManager::hasScene(levelName)) {
    Log::warning("loading screen: no scene named \"{}\" to open; opening \"{}\" instead", levelName,
                 kFallbackScene);
    levelName = kFallbackScene;
  }
}

void LoadGameScript::LoadNextScene() {
  if (levelName.empty()) return;
  async = platform::SceneManager::loadSceneAsync(levelName);
  async->allowSceneActivation = false;
}

void LoadGameScript::Update() {
  if (loadingPer < kFull) {
    loadingPer = std::min(kFull, loadingPer + kPercentPerSecond * platform::Time::deltaTime());
    setProgress(loadingPer * 0.01f);
  }
  if (loadingPer >= kFull && !switched_) {
    switched_ = true;
    platform::SceneManager::loadScene(levelName);
    if (async) async->allowSceneActivation = true;
  }
  showPercentage();
}

void LoadGameScript::setProgress(float fraction) {
  if (ProgressBar) ProgressBar->fillAmount = fraction;
}

void LoadGameScript::showPercentage() {
  if (!loadingText) return;
  loadingText->text = "Loading " + std::to_string(static_cast<int>(std::floor(loadingPer))) + " %";
}
