// The resource folder, found from /proc/self/exe at run time.
#include "platform/core/resource_folder.h"

#include <system_error>

namespace platform {

std::filesystem::path resourceFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program = std::filesystem::current_path() / "satsferry";
  const std::filesystem::path relative = std::filesystem::path("share") / "satsferry";
  for (auto folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder / relative, error)) return folder / relative;
    if (folder == folder.root_path()) break;
  }
  return (program.parent_path().parent_path() / relative).lexically_normal();
}

}  // namespace platform
