// The game's folders as layers, and the includes in a source tree that break them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers_test {

struct UpwardInclude {
  std::string file;  // relative to the tree's root
  int line = 0;
  std::string included;
};

// Every `#include "folder/..."` under `root` (the `src/`, `server/` and `tools/` folders) that
// names a folder on the same layer as the including file's or above it. The game folders, lowest
// first: platform; widgets; state; level; presentation, ads, rewards, menus and notifications
// (siblings that never include each other); scenes; app. The server and the sandbox wallet take
// only platform/core from the game tree.
std::vector<UpwardInclude> upwardIncludes(const std::filesystem::path& root);

}  // namespace layers_test
