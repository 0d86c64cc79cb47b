// The loading screen: fills its bar for 2.5 s while the target scene loads in the background,
// then switches to it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/graphic.h"

class LoadGameScript : public platform::Component {
 public:
  // Opened instead of a target that is empty or that no scene has.
  static constexpr const char* kFallbackScene = "MenuScene";

  LoadGameScript();

  std::string levelName;  // the scene being loaded
  std::shared_ptr<platform::AsyncLoad> async;
  platform::Ref<platform::Text> loadingText;
  // The bar: its fill is the filled fraction, 0 to 1.
  platform::Ref<platform::Image> ProgressBar;
  float loadingPer = 0.0f;

  // Starts the background load of `levelName`.
  void LoadNextScene();

  void Start() override;
  void Update() override;

 private:
  void setProgress(float fraction);
  void showPercentage();
  bool switched_ = false;
};
