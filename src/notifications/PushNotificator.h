// The game's notification hooks: an opened push notification's extra data, the weekly reminder.
#pragma once

#include <array>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/component.h"

namespace notifications {

class PushNotificator : public platform::Component {
 public:
  // A push notification's extra data: key to value, as the push service delivers it.
  using AdditionalData = std::map<std::string, nlohmann::json>;

  static inline std::string PushTag;  // kept, not sent
  static inline int wklyNotificationID = 0;
  static inline std::string localNotifText =
      "Your ferry is waiting at the pier. Come back and sail!";
  static inline const std::array<std::string, 4> localNotifList = {
      "The harbour misses you! Your next level is waiting.",
      "New passengers are on the pier. Come back and ferry them home!",
      "Rings to fly through, sats to earn: your next level is ready.",
      "Your boat is fuelled up. Come back and beat the next harbour!",
  };

  std::string notificationText = "Push notifications are not initialised.";

  static constexpr const char* kCoinsKey = "CoinsAvalaibleInGame";
  static constexpr const char* kShipsKey = "UnlockedTrainString";
  static constexpr const char* kShipsDefault = "1000000000";
  static constexpr const char* kWeeklyIdKey = "wklyNotificationID";

  // `isActive`: the game was in the foreground when the notification came, so nothing is granted.
  static void HandleNotification(const std::string& message, const AdditionalData& additionalData,
                                 bool isActive);
  // Five preparation passes; returns the weekly text the last one chose.
  static std::string ShowLocalNotification(int seconds);
  // One pass: a random text of the list, and the stored notification id when there is one.
  static std::string ShowwklylNotification(int seconds);
  static void ClearLocalNotifications() {}
  static void setPushTag(const std::string& /*key*/, const std::string& /*value*/) {}
  static void imtester(bool tester);
};

}  // namespace notifications
