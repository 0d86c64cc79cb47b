// The page shows a frame once the game yields; the game goes on at the browser's next animation
// frame, with the input and answers that came meanwhile.
#include <emscripten/emscripten.h>

#include "platform/video/display_yield.h"

namespace platform {

namespace {

// clang-format off
// The page counts the frames shown (window.satsferryFrames) and keeps the time of the first.
EM_ASYNC_JS(void, nextAnimationFrame, (), {
  if (window.satsferryFirstFrameMs === undefined) window.satsferryFirstFrameMs = performance.now();
  window.satsferryFrames = (window.satsferryFrames || 0) + 1;
  await new Promise((resolve) => requestAnimationFrame(resolve));
});
// clang-format on

}  // namespace

void yieldToDisplay() {
  nextAnimationFrame();
}

}  // namespace platform
