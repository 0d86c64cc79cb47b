// The page shows a frame once the game yields; the game goes on at the browser's next animation
// frame, with the input and answers that came meanwhile. When another tab takes the game over, the
// shell wakes the yield (a hidden tab has no animation frames), its satsferryHalt saves the game's
// files and the game stays in this yield for good.
#include <emscripten/emscripten.h>

#include "platform/video/display_yield.h"

namespace platform {

namespace {

// clang-format off
// The page counts the frames shown (window.satsferryFrames) and keeps the time of the first.
EM_ASYNC_JS(void, nextAnimationFrame, (), {
  if (window.satsferryFirstFrameMs === undefined) window.satsferryFirstFrameMs = performance.now();
  window.satsferryFrames = (window.satsferryFrames || 0) + 1;
  const halting = () => Module.satsferryHalt && Module.satsferryHalt.requested;
  if (!halting()) {
    await new Promise((resolve) => {
      Module.satsferryWake = resolve;
      requestAnimationFrame(resolve);
    });
  }
  Module.satsferryWake = null;
  if (halting()) {
    Module.satsferryHalt();
    await new Promise(() => {});
  }
});
// clang-format on

}  // namespace

void yieldToDisplay() {
  nextAnimationFrame();
}

}  // namespace platform
