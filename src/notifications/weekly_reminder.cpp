// The weekly reminder through notify-send, started with an argument vector and never a shell.
#include "notifications/weekly_reminder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "notifications/PushNotificator.h"
#include "platform/core/log.h"

extern char** environ;

namespace notifications {

namespace {

constexpr int kWeekSeconds = 7 * 24 * 60 * 60;
constexpr auto kNotifierPatience = std::chrono::seconds(2);
constexpr auto kNotifierPoll = std::chrono::milliseconds(20);

}  // namespace

bool notifyDesktop(const std::string& title, const std::string& body) {
  std::string program = "notify-send";
  std::string appName = "--app-name=Sats Ferry";
  std::string titleArg = title;
  std::string bodyArg = body;
  char* argv[] = {program.data(), appName.data(), titleArg.data(), bodyArg.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The notifier returns at once; one that hangs (no notification service) is left behind.
  const auto giveUp = std::chrono::steady_clock::now() + kNotifierPatience;
  int status = 0;
  while (std::chrono::steady_clock::now() < giveUp) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    std::this_thread::sleep_for(kNotifierPoll);
  }
  return false;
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
