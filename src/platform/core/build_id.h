// The id of this build: version, git commit (".dirty" for a modified tree) and build type.
#pragma once

#include <string_view>

namespace platform {

// Only [A-Za-z0-9._+-], at most 100 characters, e.g. "0.1.0+3f2a1c9.release".
std::string_view buildId();

}  // namespace platform
