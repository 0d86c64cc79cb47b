// Filling the leaderboard rows from the backend's answers.
#include "rewards/LeaderboardManager.h"

#include "platform/core/log.h"
#include "rewards/RewardsServices.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

void setRow(const std::vector<platform::Ref<platform::Text>>& rows, std::size_t row,
            std::string text) {
  if (row < rows.size()) widgets::setText(rows[row], std::move(text));
}

}  // namespace

LeaderboardManager::LeaderboardManager() {
  bindOperation("GetTopPlayers", [this] { GetTopPlayers(); });
}

void LeaderboardManager::Awake() {
  instance = this;
}

void LeaderboardManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LeaderboardManager::GetTopPlayers() {
  if (!RewardsServices::installed()) return;
  platform::Ref<LeaderboardManager> self{this};
  RewardsServices::backend().getLeaderboard(
      kStatistic, 0, kRows,
      [self](const std::vector<platform::LeaderboardEntry>& entries) {
        if (self) self->showTopPlayers(entries);
      },
      [](const platform::BackendError& error) {
        Log::warning("leaderboard failed: {}", error.report());
      });
}

void LeaderboardManager::showTopPlayers(const std::vector<platform::LeaderboardEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    setRow(RankTxt, i, std::to_string(entries[i].Position + 1) + ".");
    setRow(NameTxt, i, entries[i].DisplayName);
    setRow(ScoreTxt, i, std::to_string(entries[i].StatValue));
  }
  if (!NameTxt.empty() && NameTxt.front()) widgets::setText(WinnerTxt, NameTxt.front()->text);
  GetPlayerLeaderboardData();
}

void LeaderboardManager::GetPlayerLeaderboardData() {
  if (!RewardsServices::installed()) return;
  platform::Ref<LeaderboardManager> self{this};
  RewardsServices::backend().getLeaderboardAroundPlayer(
      kStatistic, 1,
      [self](const std::vector<platform::LeaderboardEntry>& entries) {
        if (self) self->showOwnRow(entries);
      },
      [](const platform::BackendError& error) {
        Log::warning("own leaderboard row failed: {}", error.report());
      });
}

void LeaderboardManager::showOwnRow(const std::vector<platform::LeaderboardEntry>& entries) {
  if (entries.empty() || entries.front().StatValue <= 0) return;
  const auto& own = entries.front();
  widgets::setText(URankTxt, std::to_string(own.Position + 1) + ".");
  widgets::setText(UNameTxt, own.DisplayName);
  widgets::setText(UScoreTxt, std::to_string(own.StatValue));
}

}  // namespace rewards
