// The names a run record carries: the build id of the game that made it and the run's id.
#pragma once

#include <string_view>

namespace server {

// 1 to 100 characters of A-Z a-z 0-9 . _ + -
bool isBuildId(std::string_view text);
// 1 to 64 characters of A-Z a-z 0-9 -; a run ticket's id is one.
bool isRunId(std::string_view text);

}  // namespace server
