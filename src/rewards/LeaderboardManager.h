// The leaderboard panel: the top ten players of "PlayerScore" and the player's own row.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/net/backend_client.h"
#include "platform/ui/graphic.h"

namespace rewards {

class LeaderboardManager : public platform::Component {
 public:
  static inline LeaderboardManager* instance = nullptr;

  platform::Ref<platform::Text> WinnerTxt;
  platform::Ref<platform::Text> URankTxt, UNameTxt, UScoreTxt;
  std::vector<platform::Ref<platform::Text>> RankTxt, NameTxt, ScoreTxt;

  LeaderboardManager();
  void Awake() override;
  void OnDestroy() override;

  void GetTopPlayers();
  void GetPlayerLeaderboardData();

  void showTopPlayers(const std::vector<platform::LeaderboardEntry>& entries);
  void showOwnRow(const std::vector<platform::LeaderboardEntry>& entries);

  static constexpr const char* kStatistic = "PlayerScore";
  static constexpr int kRows = 10;
};

}  // namespace rewards
