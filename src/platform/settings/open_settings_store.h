// Opening the game's settings store file, recovering from a bad file instead of failing.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/settings/settings_store.h"

namespace platform {

// Opens the store at `file`, creating it and its folder when needed. Never fails: a corrupt or
// unreadable file is renamed to "<name>.corrupt-<timestamp>" (kept, with its log files) and a
// fresh one is made; when no file can be used, the settings live in memory for this run.
// Every fallback logs a warning.
std::unique_ptr<SettingsStore> openSettingsStore(const std::filesystem::path& file);

}  // namespace platform
