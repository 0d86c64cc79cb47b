// The folder the reward and wheel pages read their tables from.
#pragma once

#include <filesystem>

namespace menus {

// The data/ of platform::resourceFolder() until a run names another with setGameDataFolder.
const std::filesystem::path& gameDataFolder();
void setGameDataFolder(std::filesystem::path folder);

}  // namespace menus
