// notify-send started directly, without a shell, so title and body are one argument each.
#include "platform/ipc/desktop_notification.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr auto kNotifierPatience = std::chrono::seconds(2);
constexpr auto kNotifierPoll = std::chrono::milliseconds(20);

}  // namespace

bool showDesktopNotification(const std::string& title, const std::string& body) {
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

}  // namespace platform
