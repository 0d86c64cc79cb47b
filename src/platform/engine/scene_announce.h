// Telling the program's host which scene is open: a web page keeps it where its scripts and
// tests read it; a desktop program has no host to tell.
#pragma once

#include <string_view>

namespace platform {

void announceScene(std::string_view name);

}  // namespace platform
