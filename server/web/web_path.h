// Where a request's path leads under the web root, never outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class WebPathError { Malformed, Missing };

class WebRoot {
 public:
  // Throws std::runtime_error when `folder` is not a readable folder.
  explicit WebRoot(const std::filesystem::path& folder);

  // The canonical path of the regular file that `decodedPath` names ("/" is index.html), or
  // why there is none: Malformed for "." or ".." segments, NUL or backslash; Missing for
  // anything else that is no file inside the root (dotfiles, folders, symlinks out of it).
  struct Lookup {
    std::optional<std::filesystem::path> file;
    WebPathError error = WebPathError::Missing;
  };
  Lookup find(std::string_view decodedPath) const;

  // The file beside a found one with `suffix` added to its name, when it is one inside the root.
  std::optional<std::filesystem::path> sibling(const std::filesystem::path& file,
                                               std::string_view suffix) const;

 private:
  std::optional<std::filesystem::path> inside(const std::filesystem::path& candidate) const;

  std::filesystem::path root_;  // canonical
};

}  // namespace server
