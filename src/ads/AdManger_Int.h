// Placement hooks that nothing in the game calls: they note the level and keep a first-run mark.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ads {

class AdManger_Int : public platform::Component {
 public:
  int LevelCount = 0;
  std::string PackageNameForRate;  // the store page's package name, a setting

  static inline AdManger_Int* instance = nullptr;

  AdManger_Int();
  void Awake() override;
  void OnDestroy() override;

  void Menu_Ad_INT(int level) { LevelCount = level; }
  void InGame_Ad_INT(int level) { LevelCount = level; }
  void LC_Ad_INT(int level) { LevelCount = level; }
  void LF_Ad_INT(int level) { LevelCount = level; }
  void LC_Delay_Ad_INT() {}
  void LF_Delay_Ad_INT() {}
  void GP_SignIn() {}
  void GP_ShowLeaderboard() {}
  void GP_ShowAchievements() {}
  void Share_INT() {}
  void MoreGames_INT() {}
  // Stores "PlayingForFirstTime" = 1 when the key is absent.
  void GP_Authentication();
  // The store page's address for rating the game.
  std::string Rate_INT() const;
  // Keeps the score and pushes it a second later.
  void LB_ScorePush(int score);
  void PushScore() {}

  int pendingScore() const { return pendingScore_; }

 private:
  int pendingScore_ = 0;
};

}  // namespace ads
