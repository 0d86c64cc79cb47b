// The name of the device the GL context draws with, as its driver gives it.
#pragma once

#include <string>

namespace platform {

// The current context's renderer; empty when the driver does not say.
std::string rendererName();

}  // namespace platform
