// Each segment checked as text, then the canonical path (symlinks resolved) checked to lie under
// the canonical root.
#include "server/web/web_path.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace server {

namespace {

constexpr std::string_view kIndexFile = "index.html";

}  // namespace

WebRoot::WebRoot(const std::filesystem::path& folder) {
  std::error_code error;
  root_ = std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_directory(root_, error)) {
    throw std::runtime_error("web_root " + folder.string() + " is not a folder");
  }
}

WebRoot::Lookup WebRoot::find(std::string_view decodedPath) const {
  if (decodedPath.empty() || decodedPath.front() != '/' ||
      decodedPath.find('\0') != std::string_view::npos ||
      decodedPath.find('\\') != std::string_view::npos) {
    return {std::nullopt, WebPathError::Malformed};
  }
  if (decodedPath == "/") return {inside(root_ / kIndexFile), WebPathError::Missing};
  std::filesystem::path relative;
  std::string_view rest = decodedPath.substr(1);
  while (true) {
    const auto slash = rest.find('/');
    const auto segment = rest.substr(0, slash);
    if (segment == "." || segment == "..") return {std::nullopt, WebPathError::Malformed};
    if (segment.empty() || segment.front() == '.') return {std::nullopt, WebPathError::Missing};
    relative /= segment;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return {inside(root_ / relative), WebPathError::Missing};
}

std::optional<std::filesystem::path> WebRoot::sibling(const std::filesystem::path& file,
                                                      std::string_view suffix) const {
  auto name = file;
  name += suffix;
  return inside(name);
}

std::optional<std::filesystem::path> WebRoot::inside(const std::filesystem::path& candidate) const {
  std::error_code error;
  auto resolved = std::filesystem::canonical(candidate, error);
  if (error || !std::filesystem::is_regular_file(resolved, error)) return std::nullopt;
  const auto [rootEnd, fileAt] =
      std::mismatch(root_.begin(), root_.end(), resolved.begin(), resolved.end());
  if (rootEnd != root_.end() || fileAt == resolved.end()) return std::nullopt;
  // A dotfile reached through a symlink of another name stays hidden too.
  for (auto part = fileAt; part != resolved.end(); ++part) {
    if (part->string().starts_with('.')) return std::nullopt;
  }
  return resolved;
}

}  // namespace server
