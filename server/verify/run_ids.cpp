// Character checks of build and run ids.
#include "server/verify/run_ids.h"

namespace server {

namespace {

bool made(std::string_view text, std::size_t maxLength, std::string_view punctuation) {
  if (text.empty() || text.size() > maxLength) return false;
  for (const char c : text) {
    const bool alphanumeric =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alphanumeric && punctuation.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool isBuildId(std::string_view text) {
  return made(text, 100, "._+-");
}

bool isRunId(std::string_view text) {
  return made(text, 64, "-");
}

}  // namespace server
