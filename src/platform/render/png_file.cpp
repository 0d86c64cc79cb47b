// PNG files through stb_image_write.
#include "platform/render/png_file.h"

#include <stb_image_write.h>

#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

bool writePngBottomUp(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
    Log::error("cannot write the screenshot {}: no picture of {}x{}", path.string(), width, height);
    return false;
  }
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      Log::error("cannot write the screenshot {}: {}", path.string(), error.message());
      return false;
    }
  }
  std::vector<std::uint8_t> topDown(rgba.size());
  for (int row = 0; row < height; ++row) {
    std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                rgba.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
  }
  if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(rowBytes)) ==
      0) {
    Log::error("cannot write the screenshot {}", path.string());
    return false;
  }
  return true;
}

}  // namespace platform
