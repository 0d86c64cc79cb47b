// WebGL masks GL_RENDERER ("WebKit WebGL"); the device's own name comes from the
// WEBGL_debug_renderer_info extension when the browser offers it.
#include "platform/render/renderer_name.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// clang-format off
EM_JS(char*, unmaskedRendererName, (), {
  const info = GLctx && GLctx.getExtension("WEBGL_debug_renderer_info");
  const name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL) : GLctx && GLctx.getParameter(GLctx.RENDERER);
  return typeof name === "string" ? allocateUTF8(name) : 0;
});
// clang-format on

}  // namespace

std::string rendererName() {
  const std::unique_ptr<char, decltype(&std::free)> name(unmaskedRendererName(), &std::free);
  return name ? name.get() : "";
}

}  // namespace platform
