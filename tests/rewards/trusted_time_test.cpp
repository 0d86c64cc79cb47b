// Server time from the world-time answer, the day key, and the withdrawal cooldown against it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/net/world_time.h"
#include "platform/settings/player_prefs.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/TimeManger.h"
#include "rewards_fixture.h"

namespace {

using namespace std::chrono;
using platform::PlayerPrefs;
using rewards_test::RewardsFixture;

void useTimeZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}

local_seconds at(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return local_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(WorldTime, TheAnswerIsReadOnTheServersClockFaceWhateverTheDevicesZone) {
  struct Case {
    const char* zone;
    const char* datetime;
    local_seconds expected;
  };
  const Case cases[] = {
      {"UTC0", "2026-12-23T14:05:09.123456+01:00", at(2026, 12, 23, 14, 5, 9)},
      {"UTC0", "2026-12-23T14:05:09-05:30", at(2026, 12, 23, 14, 5, 9)},
      {"UTC0", "2026-12-31T23:30:00Z", at(2026, 12, 31, 23, 30, 0)},
      {"JST-9", "2026-12-31T23:30:00+00:00", at(2026, 12, 31, 23, 30, 0)},
      {"EST5", "2026-03-01T02:00:00+00:00", at(2026, 3, 1, 2, 0, 0)},
  };
  for (const auto& c : cases) {
    useTimeZone(c.zone);
    const auto parsed =
        platform::parseWorldTime(std::string(R"({"datetime":")") + c.datetime + R"(","x":1})");
    ASSERT_TRUE(parsed) << c.datetime;
    EXPECT_EQ(*parsed, c.expected) << c.zone << " " << c.datetime;
  }
  useTimeZone("UTC0");
}

TEST(WorldTime, AnythingButADatetimeAnswerIsRefused) {
  for (const char* body :
       {"", "[]", R"({"datetime":5})", R"({"datetime":"yesterday"})",
        R"({"time":"2026-12-23T14:05:09Z"})", R"({"datetime":"2026-12-23T14:05:09"})"}) {
    EXPECT_FALSE(platform::parseWorldTime(body)) << body;
  }
}

TEST(DayKey, ALaterCalendarDayAlwaysGivesALargerKey) {
  EXPECT_LT(rewards::TimeManger::dayKeyOf("12/31/2026"),
            rewards::TimeManger::dayKeyOf("01/01/2027"));
  EXPECT_LT(rewards::TimeManger::dayKeyOf("02/28/2026"),
            rewards::TimeManger::dayKeyOf("03/01/2026"));
  EXPECT_LT(rewards::TimeManger::dayKeyOf("01/01/0001"),
            rewards::TimeManger::dayKeyOf("12/23/2026"));
  EXPECT_EQ(rewards::TimeManger::dayKeyOf("not a date"),
            rewards::TimeManger::dayKeyOf("01/01/0001"));
}

TEST(RemainingTime, ShowsHoursMinutesSecondsUnderADayAndDaysHoursMinutesFromOne) {
  struct Case {
    double milliseconds;
    const char* text;
  };
  const Case cases[] = {
      {3600000.0, "01:00:00"},  {59999.0, "00:00:59"},
      {86399000.0, "23:59:59"}, {(2 * 86400.0 + 3 * 3600.0) * 1000.0, "02:03:00"},
      {-500.0, "00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rewards::TimeCashOutMnager::remainingText(c.milliseconds), c.text) << c.milliseconds;
  }
}

TEST(NextWithdrawal, SaysHoursAndMinutesLeftOfTheServersDayRoundedUp) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {11520.0, "Next withdrawal in 3 h 12 min"}, {30600.0, "Next withdrawal in 8 h 30 min"},
      {3599.5, "Next withdrawal in 1 h 0 min"},   {5.0, "Next withdrawal in 1 min"},
      {0.0, "Next withdrawal in 0 min"},          {-2.0, "Next withdrawal in 0 min"},
      {86400.0, "Next withdrawal in 24 h 0 min"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rewards::TimeCashOutMnager::nextWithdrawalText(c.seconds), c.text) << c.seconds;
  }
}

class TrustedTime : public ::testing::Test {
 protected:
  void SetUp() override {
    useTimeZone("UTC0");
    platform::GameObject& clock = platform::GameObject::create("Clock");
    time = &clock.addComponent<rewards::TimeManger>();
  }

  // Starts the cooldown component on a fresh withdraw button; the check it runs is awaited.
  rewards::TimeCashOutMnager& startCooldown() {
    platform::GameObject& panel = platform::GameObject::create("Withdraw");
    auto& button = panel.addComponent<platform::Button>();
    auto& label = panel.addComponent<platform::Text>();
    auto& cooldown = panel.addComponent<rewards::TimeCashOutMnager>();
    cooldown.timerButton = button;
    cooldown.timeLabel = label;
    cooldown.hours = 2;
    fixture.step();
    fixture.settle();
    return cooldown;
  }

  std::string label(const rewards::TimeCashOutMnager& cooldown) const {
    return cooldown.timeLabel->text;
  }
  bool usable(const rewards::TimeCashOutMnager& cooldown) const {
    return cooldown.timerButton->interactable;
  }

  RewardsFixture fixture;
  rewards::TimeManger* time = nullptr;
};

TEST_F(TrustedTime, AFetchSplitsTheServerTimeAndAFailedOneKeepsThePrevious) {
  EXPECT_EQ(time->_timeData, "01/01/0001 00:00:00");
  fixture.backend.setDatetime("2026-12-23T14:05:09+00:00");
  fixture.settle();
  EXPECT_EQ(time->_timeData, "12/23/2026 14:05:09");
  EXPECT_EQ(time->_currentDate, "12/23/2026");
  EXPECT_EQ(time->_currentTime, "14:05:09");
  fixture.backend.setDatetime("");
  bool ended = false;
  time->getMyTime([&] { ended = true; });
  ASSERT_TRUE(fixture.stepUntil([&] { return ended; }));
  EXPECT_EQ(time->_timeData, "12/23/2026 14:05:09");
}

TEST_F(TrustedTime, NothingStoredLeavesTheButtonUsable) {
  fixture.settle();
  auto& cooldown = startCooldown();
  EXPECT_TRUE(usable(cooldown));
  EXPECT_EQ(label(cooldown), "*You can withdraw 200 sats in a day.");
}

TEST_F(TrustedTime, TheCapReachedAt14IsWaitedOutByServerTime) {
  fixture.backend.setDatetime("2026-12-23T14:00:00+00:00");
  fixture.settle();
  auto& first = startCooldown();
  first.rewardClicked();
  fixture.settle();
  EXPECT_EQ(PlayerPrefs::GetString("CashOutTime"), "14:00:00");
  EXPECT_EQ(PlayerPrefs::GetInt("CashOutDay"), 20261223);
  EXPECT_FALSE(usable(first));

  fixture.backend.setDatetime("2026-12-23T15:00:00+00:00");
  auto& at15 = startCooldown();
  EXPECT_FALSE(usable(at15));
  EXPECT_NEAR(at15._value, 0.5f, 0.01f);
  // A few frames of the local countdown have run since the check.
  EXPECT_GT(at15.timer, 3590000.0);
  EXPECT_LE(at15.timer, 3600000.0);
  EXPECT_TRUE(label(at15).starts_with("Come back in 00:59:5")) << label(at15);
  EXPECT_TRUE(label(at15).ends_with(" to more Withdrawal")) << label(at15);

  fixture.backend.setDatetime("2026-12-23T16:30:00+00:00");
  EXPECT_TRUE(usable(startCooldown()));
}

TEST_F(TrustedTime, ALaterDayUnblocksWhateverTheTimeAlsoAcrossTheYear) {
  fixture.backend.setDatetime("2026-12-31T23:59:00+00:00");
  fixture.settle();
  startCooldown().rewardClicked();
  fixture.settle();
  fixture.backend.setDatetime("2026-12-31T23:59:30+00:00");
  EXPECT_FALSE(usable(startCooldown()));
  fixture.backend.setDatetime("2027-01-01T00:00:10+00:00");
  auto& nextYear = startCooldown();
  EXPECT_TRUE(usable(nextYear));
  EXPECT_EQ(label(nextYear), "*You can withdraw 200 sats in a day.");
}

TEST_F(TrustedTime, AnUnreachableTimeServiceKeepsAStoredCooldownBlocked) {
  PlayerPrefs::SetString("CashOutTime", "14:00:00");
  PlayerPrefs::SetInt("CashOutDay", 20261223);
  fixture.backend.setDatetime("");
  fixture.settle();
  auto& cooldown = startCooldown();
  EXPECT_FALSE(usable(cooldown));
  EXPECT_EQ(label(cooldown), "Checking the time");
}

TEST_F(TrustedTime, ACountdownThatEndsEarlyResumesFromTheServersRemainder) {
  fixture.backend.setDatetime("2026-12-23T14:00:00+00:00");
  fixture.settle();
  auto& cooldown = startCooldown();
  cooldown.rewardClicked();
  fixture.settle();
  // The local countdown is cut short, as a sped-up clock would; the server says 30 minutes passed.
  cooldown._value = 1e-6f;
  fixture.backend.setDatetime("2026-12-23T14:30:00+00:00");
  fixture.step();
  fixture.settle();
  EXPECT_FALSE(usable(cooldown));
  EXPECT_NEAR(cooldown._value, 0.75f, 0.01f);
  EXPECT_FALSE(cooldown._timerComplete);
}

}  // namespace
