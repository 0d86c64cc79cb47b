// The weekly reminder through notify-send, started with an argument vector and never a shell.
#include "notifications/weekly_reminder.h"

#include "notifications/PushNotificator.h"
#include "platform/core/log.h"
#include "platform/ipc/desktop_notification.h"

namespace notifications {

namespace {

constexpr int kWeekSeconds = 7 * 24 * 60 * 60;

}  // namespace

bool notifyDesktop(const std::string& title, const std::string& body) {
  return platform::showDesktopNotification(title, body);
}

std::string remindOnClose(const Notifier& notifier) {
  const std::string text = PushNotificator::ShowLocalNotification(kWeekSeconds);
  if (notifier && notifier("Sats Ferry", text)) {
    Log::info("weekly reminder shown on the desktop");
  } else {
    Log::info("weekly reminder (no desktop notifications): {}", text);
  }
  return text;
}

}  // namespace notifications
