// The pages' data folder, defaulting to the checkout's.
#include "menus/daily/game_data_folder.h"

namespace menus {

namespace {

std::filesystem::path& folder() {
  static std::filesystem::path current = SATSFERRY_GAME_DATA_DIR;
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
