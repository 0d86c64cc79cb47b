// A desktop window shows its frame at the swap: nothing to wait for.
#include "platform/video/display_yield.h"

namespace platform {

void yieldToDisplay() {}

}  // namespace platform
