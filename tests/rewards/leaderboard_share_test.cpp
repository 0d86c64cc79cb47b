// The leaderboard rows, the balance header, the invitation steps, the share text and the wallet
// user's record.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/ipc/clipboard.h"
#include "platform/settings/player_prefs.h"
#include "rewards/FireBaseDatabaseController.h"
#include "rewards/LeaderboardManager.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/RewardsServices.h"
#include "rewards/ShareManager.h"
#include "rewards/fetchBalance.h"
#include "rewards/url_text.h"
#include "rewards_fixture.h"

namespace {

using nlohmann::json;
using platform::GameObject;
using platform::Text;
using rewards_test::RewardsFixture;

Text& label(const std::string& name, const std::string& text = "scene") {
  Text& t = GameObject::create(name).addComponent<Text>();
  t.text = text;
  return t;
}

TEST(Leaderboard, FillsTheRowsOfTheAnswerAndTheOwnRowOnlyAboveZero) {
  RewardsFixture fixture;
  auto& board = GameObject::create("Board").addComponent<rewards::LeaderboardManager>();
  for (int i = 0; i < rewards::LeaderboardManager::kRows; ++i) {
    board.RankTxt.push_back(&label("Rank"));
    board.NameTxt.push_back(&label("Name"));
    board.ScoreTxt.push_back(&label("Score"));
  }
  board.WinnerTxt = label("Winner");
  board.URankTxt = label("URank");
  board.UNameTxt = label("UName");
  board.UScoreTxt = label("UScore");
  json entries = json::array();
  entries.push_back({{"Position", 0}, {"DisplayName", "Ada"}, {"StatValue", 9000}});
  entries.push_back({{"Position", 1}, {"StatValue", 7000}});
  entries.push_back({{"Position", 2}, {"DisplayName", "Cy"}, {"StatValue", 10}});
  entries.push_back({{"Position", 3}, {"DisplayName", "Di"}, {"StatValue", 1}});
  fixture.backend.answerCall("GetLeaderboard", {{"Leaderboard", entries}});
  fixture.backend.answerCall(
      "GetLeaderboardAroundPlayer",
      {{"Leaderboard",
        json::array({{{"Position", 41}, {"DisplayName", "Me"}, {"StatValue", 0}}})}});
  board.GetTopPlayers();
  fixture.settle();
  EXPECT_EQ(board.RankTxt[0]->text, "1.");
  EXPECT_EQ(board.NameTxt[0]->text, "Ada");
  EXPECT_EQ(board.ScoreTxt[0]->text, "9000");
  EXPECT_EQ(board.NameTxt[1]->text, "");
  EXPECT_EQ(board.RankTxt[3]->text, "4.");
  EXPECT_EQ(board.RankTxt[4]->text, "scene");
  EXPECT_EQ(board.NameTxt[9]->text, "scene");
  EXPECT_EQ(board.WinnerTxt->text, "Ada");
  EXPECT_EQ(board.URankTxt->text, "scene");
  const auto request = fixture.backend.last("GetLeaderboard").body;
  EXPECT_EQ(request["StatisticName"], "PlayerScore");
  EXPECT_EQ(request["MaxResultsCount"], 10);

  fixture.backend.answerCall(
      "GetLeaderboardAroundPlayer",
      {{"Leaderboard",
        json::array({{{"Position", 41}, {"DisplayName", "Me"}, {"StatValue", 5}}})}});
  board.GetPlayerLeaderboardData();
  fixture.settle();
  EXPECT_EQ(board.URankTxt->text, "42.");
  EXPECT_EQ(board.UNameTxt->text, "Me");
  EXPECT_EQ(board.UScoreTxt->text, "5");
}

TEST(BalanceHeader, ShowsTheBalanceAndPulsesOnlyAboveZero) {
  RewardsFixture fixture;
  GameObject& header = GameObject::create("Header");
  auto& pulse = header.addComponent<platform::Animator>();
  auto& balance = header.addComponent<rewards::fetchBalance>();
  balance.MenuSatValueTxt = label("Sats", "unchanged");
  balance.WithdrawableTxt = label("Withdrawable", "unchanged");
  fixture.step();
  EXPECT_EQ(balance.MenuSatValueTxt->text, "unchanged");  // no session yet
  auto& session = GameObject::create("Session").addComponent<rewards::PlayfabGameController>();
  // The sign-in's balance reads are answered before the test sets the figures.
  fixture.settle();
  EXPECT_EQ(balance.MenuSatValueTxt->text, "0 sats");
  EXPECT_FALSE(pulse.enabled());
  session.Totalsats = 3;
  fixture.step();
  EXPECT_EQ(balance.MenuSatValueTxt->text, "3 sats");
  EXPECT_TRUE(pulse.enabled());

  // What can go out now: the balance, up to what the day's 200 leave after its withdrawals.
  const struct {
    int balance, withdrawnToday;
    const char* shown;
  } cases[] = {{3, 0, "3 to withdraw today"},
               {300, 0, "200 to withdraw today"},
               {30, 190, "10 to withdraw today"},
               {30, 200, "0 to withdraw today"},
               {0, 0, "0 to withdraw today"}};
  for (const auto& c : cases) {
    session.Totalsats = c.balance;
    session.satsRedeemed = c.withdrawnToday;
    fixture.step();
    EXPECT_EQ(balance.WithdrawableTxt->text, c.shown) << c.balance << " " << c.withdrawnToday;
  }
}

TEST(Invitations, LocksOpenAtTheirStepsOfTheStoredCount) {
  RewardsFixture fixture;
  auto& share = GameObject::create("Share").addComponent<rewards::ShareManager>();
  share.RewardSats = {0, 1, 5};
  for (int i = 0; i < 3; ++i) share.Locks.push_back(&GameObject::create("Lock"));
  share.TotalInvitedTxt = label("Invited");
  share.UpdateStatus();
  EXPECT_EQ(share.TotalInvitedTxt->text, "0");
  EXPECT_FALSE(share.Locks[0]->activeSelf());
  EXPECT_TRUE(share.Locks[1]->activeSelf());
  platform::PlayerPrefs::SetInt(rewards::ShareManager::kTotalInvitedKey, 7);
  share.UpdateStatus();
  for (const auto& lock : share.Locks) EXPECT_FALSE(lock->activeSelf());
}

TEST(Share, PutsTheInvitationAndStoreLinkOnTheClipboardAndSaysSo) {
  RewardsFixture fixture;
  std::string clipboard;
  platform::Clipboard::setWriter([&](const std::string& text) {
    clipboard = text;
    return true;
  });
  auto& share = GameObject::create("Share").addComponent<rewards::ShareManager>();
  share.ShareNoticeTxt = label("Notice");
  share.ShareBtn();
  EXPECT_EQ(clipboard,
            "Hello, This is Sats "
            "Ferry\n\nhttps://play.google.com/store/apps/details?id=com.satsferry.game");
  EXPECT_EQ(share.ShareNoticeTxt->text, "Invitation and link copied to the clipboard");
  platform::Clipboard::setWriter([](const std::string&) { return false; });
  share.ShareBtn();
  EXPECT_TRUE(share.ShareNoticeTxt->text.ends_with("store/apps/details?id=com.satsferry.game"));
  platform::Clipboard::setWriter({});
}

TEST(WalletUserRecord, IsPutUnderTheEscapedGamertagWithGamerTagFirstAndTheSessionTicket) {
  RewardsFixture fixture;
  rewards::RewardsServices::backend().loginWithCustomId("device", nullptr, {}, {});
  fixture.settle();
  auto& database = GameObject::create("Db").addComponent<rewards::FireBaseDatabaseController>();
  database.rootUrl = fixture.settings.databaseRootUrl;
  database.PostToDatabase("ferry tag/1", "a@b.c");
  fixture.settle();
  const auto calls = fixture.backend.calls();
  ASSERT_FALSE(calls.empty());
  // The server sees the decoded path; the address carried the gamertag as one escaped segment.
  EXPECT_EQ(calls.back().method, "PUT /users/ferry tag/1.json");
  EXPECT_EQ(calls.back().body, json::parse(R"({"GamerTag":"ferry tag/1","Email":"a@b.c"})"));
  EXPECT_EQ(calls.back().authorization, "ticket");

  // A realtime database elsewhere is not given the backend's session ticket.
  platform::HttpRequest elsewhere;
  elsewhere.url = "https://example.firebaseio.com/users/t.json";
  rewards::RewardsServices::backend().authorize(elsewhere);
  EXPECT_TRUE(elsewhere.headers.empty());
  EXPECT_EQ(rewards::percentEncode("ferry tag/1", false), "ferry%20tag%2F1");
  EXPECT_EQ(rewards::FireBaseDatabaseController::userJson({"g", "e"}),
            R"({"GamerTag":"g","Email":"e"})");
}

}  // namespace
