// Test helper: writes numbered settings, acknowledging each on stdout once the write has
// returned, then waits to be killed. Usage: settings_writer FILE COUNT
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/settings/open_settings_store.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: settings_writer FILE COUNT\n");
    return 2;
  }
  Log::setUp();  // stderr, so stdout carries only the acknowledgements
  auto store = platform::openSettingsStore(argv[1]);
  const int count = std::stoi(argv[2]);
  for (int i = 0; i < count; ++i) {
    store->setInt("n" + std::to_string(i), i * 7 - 3);
    store->setString("s" + std::to_string(i), "value " + std::to_string(i));
    const std::string ack = std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) {
      return 1;
    }
  }
  for (;;) ::pause();
}
