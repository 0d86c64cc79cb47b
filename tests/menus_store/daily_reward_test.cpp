// The seven-day reward page: first start, the day rules, claiming once, and the daily-coins check.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "menus/daily/DailyRewardNew1.h"
#include "menus/daily/daily_pages.h"
#include "platform/engine/world.h"
#include "platform/settings/date_text.h"
#include "platform/settings/player_prefs.h"
#include "settings_fixture.h"
#include "state/DailyBonusTimer.h"
#include "state/StoreManager.h"

namespace menus_store_tests {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using namespace menus::daily_names;

const menus::DailyAmounts kAmounts{100, 200, 300, 500, 750, 1000, 2000};

class SevenDayReward : public testing::Test {
 protected:
  // Opens the page as the menu does, then lets it start.
  menus::DailyRewardNew1& open() {
    {
      platform::World::Batch batch(*game.world);
      page = menus::buildDailyRewardPages(game.canvas(), kAmounts).dailyReward;
    }
    game.run(0.02f);
    return *page->getComponent<menus::DailyRewardNew1>();
  }
  // A cycle that began `ago` before now, on `day`, claimed or not.
  void storeCycle(std::chrono::seconds ago, int day, bool claimed) {
    platform::PlayerPrefs::SetInt("Dailyy7", 1);
    platform::PlayerPrefs::SetInt("Time1", 1);
    platform::PlayerPrefs::SetString("PlayDate", platform::formatStoredDate(game.now - ago));
    platform::PlayerPrefs::SetInt("TotalDays", day);
    platform::PlayerPrefs::SetInt("RewardClaimed", claimed ? 1 : 0);
  }
  std::string playDate() const { return game.store.getString("PlayDate").value_or(""); }
  std::string nowText() const { return platform::formatStoredDate(game.now); }

  FreshGame game;
  platform::GameObject* page = nullptr;
};

TEST_F(SevenDayReward, FirstStartShowsDayOneAndClaimingPaysItsAmountOnceThenHides) {
  menus::DailyRewardNew1& reward = open();
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(reward.totaldays, 1);
  EXPECT_EQ(reward.daytex[0]->alpha(), 1.0f);
  EXPECT_LT(reward.daytex[1]->alpha(), 1.0f);
  EXPECT_EQ(reward.today->transform().parent(), &reward.TodayPos[0]->transform());
  EXPECT_EQ(playDate(), nowText());
  EXPECT_EQ(game.store.getString("PlayDate1"), nowText());

  game.press(kClaim);
  game.press(kClaim);
  EXPECT_EQ(state::StoreManager::GetCash(), 100 + 100);
  EXPECT_EQ(reward.bonusText->text, "YOU GOT 100 COINS");
  EXPECT_TRUE(reward.checkMark->activeSelf());
  EXPECT_EQ(game.store.getInt("RewardClaimed"), 1);
  game.run(1.9f);
  EXPECT_TRUE(page->activeSelf());
  game.run(0.2f);
  EXPECT_FALSE(page->activeSelf());

  // Later the same period the page stays away.
  game.restart();
  game.now += hours{3};
  open();
  EXPECT_FALSE(page->activeSelf());
}

struct DayCase {
  const char* what;
  std::chrono::seconds ago;
  int day;
  bool claimed;
  bool shown;
  int dayAfter;
  bool periodRestarts;  // "PlayDate" becomes now and the reward opens again
};

TEST_F(SevenDayReward, DayRulesFollowWhole24HourPeriodsSincePlayDate) {
  const DayCase cases[] = {
      {"23 h 59 min, claimed", hours{23} + minutes{59}, 3, true, false, 3, false},
      {"23 h 59 min, not claimed", hours{23} + minutes{59}, 3, false, true, 3, false},
      {"25 h", hours{25}, 3, true, true, 4, true},
      {"49 h restarts the cycle", hours{49}, 5, true, true, 1, true},
      {"day 7 then 25 h wraps to day 1", hours{25}, 7, true, true, 1, true},
      {"clock set back a day and a half", -hours{36}, 2, true, false, 2, false},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    game.restart();
    storeCycle(c.ago, c.day, c.claimed);
    const std::string before = playDate();
    const menus::DailyRewardNew1& reward = open();
    EXPECT_EQ(page->activeSelf(), c.shown);
    EXPECT_EQ(reward.totaldays, c.dayAfter);
    EXPECT_EQ(game.store.getInt("TotalDays"), c.dayAfter);
    EXPECT_EQ(playDate(), c.periodRestarts ? nowText() : before);
    EXPECT_EQ(game.store.getInt("RewardClaimed"), c.periodRestarts ? 0 : (c.claimed ? 1 : 0));
    EXPECT_EQ(reward.IsnewDay, c.periodRestarts);
  }
}

TEST_F(SevenDayReward, AStoredDateThatDoesNotParseRestartsTheCycleAtDayOne) {
  storeCycle(hours{2}, 4, true);
  platform::PlayerPrefs::SetString("PlayDate", "14/03/2026 07:00:00");
  open();
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(game.store.getInt("TotalDays"), 1);
  EXPECT_EQ(playDate(), nowText());
  EXPECT_EQ(game.store.getInt("RewardClaimed"), 0);
}

TEST_F(SevenDayReward, ClaimPaysTheCurrentDaysAmountAndAStoredDayBelowOneStartsAtDayOne) {
  storeCycle(hours{26}, 3, true);
  open();
  game.press(kClaim);
  EXPECT_EQ(state::StoreManager::GetCash(), 100 + kAmounts[3]);

  game.restart();
  storeCycle(hours{1}, 0, false);
  EXPECT_EQ(open().totaldays, 1);
  EXPECT_EQ(game.store.getInt("TotalDays"), 1);
}

TEST(DailyCoinsCheck, PaysOnlyWithoutAGrantOrAWholeDayAfterOneAndNeverPastTheLastBox) {
  struct Case {
    const char* what;
    std::optional<hours> grantedAgo;
    const char* grantText;  // stored instead of a date when set
    int dayKey;
    int coins;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, nullptr, 0, 500},
      {"a day and an hour after a grant", hours{25}, nullptr, 3, 500},
      {"an hour after a grant", hours{1}, nullptr, 3, 0},
      {"a grant this very second", hours{0}, nullptr, 0, 0},
      {"the sixteenth box, the last", hours{25}, nullptr, 15, 500},
      {"past the last box", std::nullopt, nullptr, 16, 0},
      {"a negative day", std::nullopt, nullptr, -1, 0},
      {"a grant date that does not parse", std::nullopt, "yesterday", 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshGame game;
    if (c.grantedAgo) {
      platform::PlayerPrefs::SetString("DailyCoins",
                                       platform::formatStoredDate(game.now - *c.grantedAgo));
    }
    if (c.grantText) platform::PlayerPrefs::SetString("DailyCoins", c.grantText);
    platform::PlayerPrefs::SetInt("DayKey", c.dayKey);
    EXPECT_EQ(state::DailyBonusTimer::CheckDailyCoins(), c.coins);
  }
}

}  // namespace
}  // namespace menus_store_tests
