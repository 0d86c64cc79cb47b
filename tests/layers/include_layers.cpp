// Reading the includes of a source tree and ranking their folders.
#include "include_layers.h"

#include <fstream>
#include <map>
#include <optional>
#include <string_view>

namespace layers_test {

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kGameLayers = {
    {"platform", 0},      {"widgets", 1}, {"state", 2},   {"level", 3},
    {"presentation", 4},  {"ads", 4},     {"rewards", 4}, {"menus", 4},
    {"notifications", 4}, {"scenes", 5},  {"app", 6},
};

std::optional<int> layerOf(const std::string& folder) {
  const auto found = kGameLayers.find(folder);
  if (found == kGameLayers.end()) return std::nullopt;
  return found->second;
}

// Whether a file in `from` (a game folder, "server" or "tools") may include from `to`.
bool mayInclude(const std::string& from, const std::string& to, const std::string& path) {
  if (from == to) return true;
  if (from == "server" || from == "tools") {
    return to == "server" || to == "tools" || path.rfind("platform/core/", 0) == 0;
  }
  // The game binary embeds the rewards server and the sandbox wallet.
  if (to == "server" || to == "tools") return from == "app";
  const auto fromLayer = layerOf(from);
  const auto toLayer = layerOf(to);
  return fromLayer && toLayer && *toLayer < *fromLayer;
}

// The folder a file of the tree belongs to: its first folder under src/, or server / tools.
std::optional<std::string> folderOf(const fs::path& relative) {
  auto part = relative.begin();
  if (part == relative.end()) return std::nullopt;
  const std::string top = part->string();
  if (top == "server" || top == "tools") return top;
  if (top != "src" || ++part == relative.end()) return std::nullopt;
  const std::string folder = part->string();
  if (++part == relative.end()) return std::nullopt;  // a file right in src/
  return folder;
}

// The quoted path of an include line, or nothing for any other line.
std::optional<std::string> includedPath(std::string_view line) {
  const auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (line.empty() || line.front() != '#') return std::nullopt;
  line.remove_prefix(1);
  skipBlanks();
  if (line.substr(0, 7) != "include") return std::nullopt;
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || line.front() != '"') return std::nullopt;
  line.remove_prefix(1);
  const auto end = line.find('"');
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(0, end));
}

}  // namespace

std::vector<UpwardInclude> upwardIncludes(const fs::path& root) {
  std::vector<UpwardInclude> found;
  for (const char* top : {"src", "server", "tools"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      const auto from = folderOf(relative);
      if (!from) continue;
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        const auto path = includedPath(text);
        if (!path || path->find('/') == std::string::npos) continue;
        const std::string to = path->substr(0, path->find('/'));
        // Includes of the file's own subfolders ("daily/..." from menus) are not folders above.
        if (!layerOf(to) && to != "server" && to != "tools") continue;
        if (!mayInclude(*from, to, *path)) found.push_back({relative.string(), line, *path});
      }
    }
  }
  return found;
}

}  // namespace layers_test
