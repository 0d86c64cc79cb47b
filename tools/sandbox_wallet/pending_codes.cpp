// Pending codes as a JSON file, replaced whole on each change so a crash leaves the old or the new.
#include "tools/sandbox_wallet/pending_codes.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace tools {

namespace {

using nlohmann::json;
using SystemClock = std::chrono::system_clock;

// Keeps codes_ as the working copy and mirrors it to disk: the constructor loads the file, while
// add() and take() change the map and then write it back through save(). Expiry is filtered on
// load and on save but not in take(), so the caller has to check it. Nothing here locks, so
// callers must serialise their calls. Times are stored as wall-clock milliseconds since the epoch,
// which a later process can still compare with its own clock.
std::int64_t millisecondsOf(SystemClock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

PendingCodes::PendingCodes(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

void PendingCodes::add(const std::string& code, PendingCode pending) {
  codes_[code] = std::move(pending);
  save();
}

std::optional<PendingCode> PendingCodes::take(const std::string& code) {
  const auto found = codes_.find(code);
  if (found == codes_.end()) return std::nullopt;
  // Moved out before erase(), which destroys the entry.
  PendingCode pending = std::move(found->second);
  codes_.erase(found);
  save();
  return pending;
}

void PendingCodes::load() {
  std::ifstream in{file_};
  if (!in) return;
  const json stored = json::parse(in, nullptr, false);
  // Parsing without exceptions turns broken JSON into a discarded value, so this one test covers
  // bad syntax and a wrong top-level type.
  if (!stored.is_array()) {
    Log::warning("the sandbox wallet's pending codes in {} are unreadable; none kept",
                 file_.string());
    return;
  }
  const auto now = SystemClock::now();
  for (const auto& entry : stored) {
    if (!entry.is_object()) continue;
    const auto text = [&entry](const char* key) { return entry.value(key, std::string{}); };
    PendingCode pending{
        {text("client_id"), text("redirect_uri"), text("code_challenge"), text("state")},
        text("gamertag"),
        text("email"),
        SystemClock::time_point{
            std::chrono::milliseconds{entry.value("expires_ms", std::int64_t{0})}}};
    // A missing expires_ms reads as 0, the epoch, so such an entry counts as expired and is
    // dropped.
    if (pending.expires > now && !text("code").empty()) codes_[text("code")] = std::move(pending);
  }
}

void PendingCodes::save() const {
  if (file_.empty()) return;
  const auto now = SystemClock::now();
  json stored = json::array();
  for (const auto& [code, pending] : codes_) {
    // Expired codes are left out of the file but stay in codes_ until taken.
    if (pending.expires <= now) continue;
    stored.push_back({{"code", code},
                      {"client_id", pending.request.clientId},
                      {"redirect_uri", pending.request.redirectUri},
                      {"code_challenge", pending.request.codeChallenge},
                      {"state", pending.request.state},
                      {"gamertag", pending.gamertag},
                      {"email", pending.email},
                      {"expires_ms", millisecondsOf(pending.expires)}});
  }
  // The codes are the player's only: the file is readable by its owner alone.
  const auto temporary = file_.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const std::string body = stored.dump();
  // A short write counts as a failure, and fsync() precedes the rename so that file_ is not
  // switched to contents still unwritten.
  const bool written = fd >= 0 &&
                       ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size()) &&
                       ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  std::error_code error;
  if (written) std::filesystem::rename(temporary, file_, error);
  if (!written || error) {
    Log::warning("the sandbox wallet cannot keep its pending codes in {}", file_.string());
  }
}

}  // namespace tools
