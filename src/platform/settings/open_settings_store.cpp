// Open-or-recover for the settings store file.
#include "platform/settings/open_settings_store.h"

#include <date/date.h>

#include <chrono>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// SQLite keeps uncheckpointed writes and locks beside the file under these suffixes.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path out = file;
  out += suffix;
  return out;
}

// The first "<file>.corrupt-<UTC time>[-n]" that does not exist yet.
fs::path asideName(const fs::path& file) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stamp = ".corrupt-" + date::format("%Y%m%dT%H%M%SZ", now);
  fs::path candidate = withSuffix(file, stamp);
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(withSuffix(candidate, "-wal"), ec); ++n) {
    candidate = withSuffix(file, stamp + "-" + std::to_string(n));
  }
  return candidate;
}

// Renames the file and its companions together, so the old write-ahead log can never be
// replayed into the fresh store. nullopt when the file itself could not be moved.
std::optional<fs::path> moveAside(const fs::path& file) {
  const fs::path aside = asideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::warning("Settings: could not move {} aside: {}", file.string(), ec.message());
    return std::nullopt;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file, suffix);
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, withSuffix(aside, suffix), ec);
    if (ec) {
      Log::warning("Settings: could not move {} aside: {}", companion.string(), ec.message());
    }
  }
  return aside;
}

std::unique_ptr<SettingsStore> inMemory(const fs::path& file, const std::string& reason) {
  Log::warning("Settings: cannot use {} ({}); settings will not be kept after this run",
               file.string(), reason);
  return std::make_unique<MemorySettingsStore>();
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return inMemory(file, "cannot create its folder: " + ec.message());
  }
  try {
    auto store = std::make_unique<SqliteSettingsStore>(file);
    Log::info("Settings: opened {}", file.string());
    return store;
  } catch (const SettingsFileError& error) {
    // A locked file may be a good store in use by another copy of the game: leave it alone.
    if (error.kind() == SettingsFileError::Kind::Busy || !fs::exists(file, ec)) {
      return inMemory(file, error.what());
    }
    const std::optional<fs::path> aside = moveAside(file);
    if (!aside) return inMemory(file, error.what());
    Log::warning("Settings: {} was unreadable ({}); moved it to {} and started a fresh store",
                 file.string(), error.what(), aside->string());
  }
  try {
    return std::make_unique<SqliteSettingsStore>(file);
  } catch (const SettingsFileError& error) {
    return inMemory(file, error.what());
  }
}

}  // namespace platform
