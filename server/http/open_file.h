// A regular file opened for reading, sent by the listener as a response body in pieces.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace server {

class OpenFile {
 public:
  // Nothing when `path` is missing, unreadable, a symlink or not a regular file.
  static std::optional<OpenFile> open(const std::filesystem::path& path);

  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  std::uint64_t size() const { return size_; }
  std::chrono::system_clock::time_point modified() const { return modified_; }
  // Hands the descriptor over; -1 once taken.
  int release();

 private:
  OpenFile(int descriptor, std::uint64_t size, std::chrono::system_clock::time_point modified)
      : descriptor_(descriptor), size_(size), modified_(modified) {}

  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  std::chrono::system_clock::time_point modified_;
};

}  // namespace server
