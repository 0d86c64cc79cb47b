// Push notifications granting coins and ships, bad values refused, the weekly reminder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/link_listener.h"
#include "notifications/PushNotificator.h"
#include "notifications/notification_payload.h"
#include "notifications/weekly_reminder.h"
#include "platform/engine/world.h"
#include "platform/ipc/local_channel.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"

namespace {

using platform::PlayerPrefs;

// Remembers the order keys were written in.
class RecordingStore : public platform::MemorySettingsStore {
 public:
  std::vector<std::string> writes;
  void setInt(std::string_view key, std::int32_t value) override {
    writes.emplace_back(key);
    MemorySettingsStore::setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    writes.emplace_back(key);
    MemorySettingsStore::setString(key, value);
  }
};

struct Prefs : ::testing::Test {
  RecordingStore store;
  void SetUp() override { PlayerPrefs::install(store); }
  void TearDown() override { PlayerPrefs::uninstall(); }

  void open(const std::string& json, bool foreground) {
    auto parsed = notifications::parsePayload(json);
    ASSERT_TRUE(std::holds_alternative<notifications::PushNotificator::AdditionalData>(parsed))
        << json;
    notifications::deliver(std::get<notifications::PushNotificator::AdditionalData>(parsed),
                           foreground);
  }
  int coins() { return PlayerPrefs::GetInt(notifications::PushNotificator::kCoinsKey); }
  std::string ships() {
    return PlayerPrefs::GetString(notifications::PushNotificator::kShipsKey,
                                  notifications::PushNotificator::kShipsDefault);
  }
};

TEST_F(Prefs, CoinsAreGrantedOnlyWhenTheGameWasClosed) {
  open(R"({"coins": "50"})", true);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(store.writes.empty());
  open(R"({"coins": "50"})", false);
  EXPECT_EQ(coins(), 50);
  open(R"({"coins": 25})", false);
  EXPECT_EQ(coins(), 75);
}

TEST_F(Prefs, TrainUnlocksThatShipOnceAndBothKeysApplyCoinsFirst) {
  open(R"({"train": "3"})", false);
  EXPECT_EQ(ships(), "1001000000");
  open(R"({"train": "3"})", false);
  EXPECT_EQ(ships(), "1001000000");
  store.writes.clear();
  open(R"({"train": "9", "coins": "10"})", false);
  EXPECT_EQ(ships(), "1001000001");
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(store.writes, (std::vector<std::string>{notifications::PushNotificator::kCoinsKey,
                                                    notifications::PushNotificator::kShipsKey}));
}

TEST_F(Prefs, ValuesThatAreNotDecimalIntegersOrShipIndexesAreIgnored) {
  const char* refused[] = {
      R"({"coins": "fifty"})",
      R"({"coins": "5.5"})",
      R"({"coins": " 5"})",
      R"({"coins": ""})",
      R"({"coins": "99999999999"})",
      R"({"coins": true})",
      R"({"train": "10"})",
      R"({"train": "-1"})",
      R"({"train": "0x3"})",
      R"({"train": [3]})",
      R"({"discount": "20", "actionSelected": "open"})",
      R"({})",
  };
  for (const char* json : refused) {
    open(json, false);
    EXPECT_EQ(coins(), 0) << json;
    EXPECT_EQ(ships(), notifications::PushNotificator::kShipsDefault) << json;
  }
  EXPECT_TRUE(store.writes.empty());
  // A bad ship index does not hold back good coins.
  open(R"({"coins": "7", "train": "12"})", false);
  EXPECT_EQ(coins(), 7);
  EXPECT_EQ(ships(), notifications::PushNotificator::kShipsDefault);
}

TEST(NotificationPayload, OnlyAJsonObjectIsANotification) {
  for (const char* bad : {"", "coins=50", "[1, 2]", "\"coins\"", "{\"coins\": "}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(notifications::parsePayload(bad))) << bad;
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(notifications::parsePayload(
      "{\"a\":\"" + std::string(notifications::kMaxPayloadBytes, 'x') + "\"}")));
  const auto delivery =
      notifications::decodeDelivery(notifications::encodeDelivery({{"coins", "50"}}, true));
  ASSERT_TRUE(std::holds_alternative<notifications::Delivery>(delivery));
  EXPECT_TRUE(std::get<notifications::Delivery>(delivery).foreground);
  EXPECT_EQ(std::get<notifications::Delivery>(delivery).data.at("coins"), "50");
  EXPECT_TRUE(std::holds_alternative<std::string>(notifications::decodeDelivery("{\"coins\":1}")));
}

TEST_F(Prefs, TheWeeklyReminderShowsOneOfTheFourTextsOrIsOnlyLogged) {
  PlayerPrefs::SetInt(notifications::PushNotificator::kWeeklyIdKey, 42);
  std::vector<std::string> shown;
  const std::string text =
      notifications::remindOnClose([&shown](const std::string& title, const std::string& body) {
        shown.push_back(title + ": " + body);
        return true;
      });
  const auto& list = notifications::PushNotificator::localNotifList;
  EXPECT_NE(std::find(list.begin(), list.end(), text), list.end());
  EXPECT_EQ(shown, std::vector<std::string>{"Sats Ferry: " + text});
  EXPECT_EQ(notifications::PushNotificator::wklyNotificationID, 42);
  const std::string logged =
      notifications::remindOnClose([](const auto&, const auto&) { return false; });
  EXPECT_NE(std::find(list.begin(), list.end(), logged), list.end());
}

TEST_F(Prefs, ANotificationHandedToTheRunningGameIsHandledThere) {
  const auto socket = std::filesystem::path(::testing::TempDir()) /
                      ("ads_notify_" + std::to_string(::getpid()) + ".sock");
  setenv("SATSFERRY_SOCKET", socket.c_str(), 1);
  platform::World world;
  app::LinkListener listener(world);
  const auto send = [&](const std::string& json, bool foreground) {
    auto parsed = notifications::parsePayload(json);
    ASSERT_TRUE(std::holds_alternative<notifications::PushNotificator::AdditionalData>(parsed));
    ASSERT_TRUE(platform::sendLocalMessage(
        socket, app::LinkListener::kNotification,
        notifications::encodeDelivery(
            std::get<notifications::PushNotificator::AdditionalData>(parsed), foreground)));
    for (int frame = 0; frame < 10; ++frame) world.step(0.02f);
  };
  send(R"({"coins": "50"})", true);
  EXPECT_EQ(coins(), 0);
  send(R"({"coins": "50"})", false);
  EXPECT_EQ(coins(), 50);
  ASSERT_TRUE(platform::sendLocalMessage(socket, app::LinkListener::kNotification, "coins=50"));
  for (int frame = 0; frame < 10; ++frame) world.step(0.02f);
  EXPECT_EQ(coins(), 50);
  unsetenv("SATSFERRY_SOCKET");
}

}  // namespace
