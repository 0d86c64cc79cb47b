// The page keeps the open scene's name in window.satsferryScene.
#include <emscripten/emscripten.h>

#include <string>

#include "platform/engine/scene_announce.h"

namespace platform {

namespace {

// clang-format off
EM_JS(void, setPageScene, (const char* name), {
  if (typeof window !== "undefined") window.satsferryScene = UTF8ToString(name);
});
// clang-format on

}  // namespace

void announceScene(std::string_view name) {
  setPageScene(std::string(name).c_str());
}

}  // namespace platform
