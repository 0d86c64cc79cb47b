// Publishing the level complete page.
#include "presentation/LevelCompletePage.h"

void LevelCompletePage::Awake() {
  Instance = this;
}

void LevelCompletePage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
