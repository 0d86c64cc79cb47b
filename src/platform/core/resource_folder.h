// Where the game's data and default configuration are found, next to the running program.
#pragma once

#include <filesystem>

namespace platform {

// The nearest share/satsferry in the running program's folder or a folder above it: <prefix>/
// share/satsferry for an installed program (<prefix>/bin/satsferry), the build tree's own (which
// links the source data/ and config/) for a program run where it was built. When there is none,
// the installed layout's path, so that an error names where the files were looked for.
std::filesystem::path resourceFolder();

}  // namespace platform
