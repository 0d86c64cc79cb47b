// The Content-Type of a file of the web root, by its name's extension.
#pragma once

#include <filesystem>
#include <string_view>

namespace server {

// application/octet-stream for an extension not listed.
std::string_view contentTypeOf(const std::filesystem::path& file);

}  // namespace server
