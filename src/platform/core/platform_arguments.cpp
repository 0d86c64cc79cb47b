// A desktop program has its command line only.
#include "platform/core/launch_arguments.h"

namespace platform {

std::vector<std::string> platformArguments() {
  return {};
}

}  // namespace platform
