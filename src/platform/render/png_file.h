// Writing RGBA pixels to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// `rgba` holds `height` rows of `width` pixels, the bottom row first (as GL reads them); the file
// gets the top row first. Makes the folder when it is missing. False, logged, when it cannot.
bool writePngBottomUp(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba);

}  // namespace platform
