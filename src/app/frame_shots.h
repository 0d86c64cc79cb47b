// Pictures a script asks for: the frame after its "screenshot FILE" step, kept as a PNG.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace app {

class FrameShots {
 public:
  // Writes the frame just drawn into a file; false when it could not (logged).
  using Capture = std::function<bool(const std::filesystem::path&)>;

  void setCapture(Capture capture) { capture_ = std::move(capture); }
  bool canCapture() const { return static_cast<bool>(capture_); }
  void request(std::filesystem::path file) { due_.push_back(std::move(file)); }
  // Some picture waits for the coming frame, which must then be drawn.
  bool due() const { return !due_.empty(); }
  // Keeps the frame just drawn in every file asked for since the last call; false when one of
  // them could not be written.
  bool captureDue();

 private:
  Capture capture_;
  std::vector<std::filesystem::path> due_;
};

}  // namespace app
