// The pages' data folder, defaulting to the one beside the running program.
#include "menus/daily/game_data_folder.h"

#include "platform/core/resource_folder.h"

namespace menus {

namespace {

std::filesystem::path& folder() {
  static std::filesystem::path current = platform::resourceFolder() / "data";
  return current;
}

}  // namespace

const std::filesystem::path& gameDataFolder() {
  return folder();
}

void setGameDataFolder(std::filesystem::path path) {
  folder() = std::move(path);
}

}  // namespace menus
