// A desktop driver names its device in GL_RENDERER.
#include "platform/render/renderer_name.h"

#include <GLES3/gl3.h>

namespace platform {

std::string rendererName() {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace platform
