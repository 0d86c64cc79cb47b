// xdg-open started directly, without a shell, so the address is one argument and nothing more.
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/ipc/browser_launch.h"

extern char** environ;

namespace platform {

bool launchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reaped aside: a launcher that takes seconds does not hold the game's frames.
  std::thread([child] {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      Log::warning("xdg-open could not open the browser");
    }
  }).detach();
  return true;
}

}  // namespace platform
