// The page shows a frame once the game yields; the game goes on at the browser's next animation
// frame, with the input and answers that came meanwhile.
#include <emscripten/emscripten.h>

#include "platform/video/display_yield.h"

namespace platform {

namespace {

EM_ASYNC_JS(void, nextAnimationFrame, (),
            { await new Promise((resolve) = > requestAnimationFrame(resolve)); });

}  // namespace

void yieldToDisplay() {
  nextAnimationFrame();
}

}  // namespace platform
