// open(2) with O_NOFOLLOW, checked with fstat(2) on the descriptor itself.
#include "server/http/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace server {

std::optional<OpenFile> OpenFile::open(const std::filesystem::path& path) {
  // O_NOFOLLOW concerns only the last part of the path; links among its parent directories are
  // still followed.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return std::nullopt;
  }
  const auto modified = std::chrono::system_clock::time_point{
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds{status.st_mtim.tv_sec} +
          std::chrono::nanoseconds{status.st_mtim.tv_nsec})};
  return OpenFile{descriptor, static_cast<std::uint64_t>(status.st_size), modified};
}

// The source is left with -1, so only one of the two closes the descriptor.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      size_(other.size_),
      modified_(other.modified_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this check, moving an object onto itself would close its own file.
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
    modified_ = other.modified_;
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

// The caller must close the descriptor from now on, as the destructor skips -1. size() and
// modified() keep their values.
int OpenFile::release() {
  return std::exchange(descriptor_, -1);
}

}  // namespace server
