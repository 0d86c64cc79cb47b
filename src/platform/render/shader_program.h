// A linked GLSL ES 3.00 program and the uniform locations looked up in it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/gl_objects.h"

namespace platform {

class ShaderProgram {
 public:
  // Compiles and links; nothing (with the compiler's log) when either stage fails.
  static std::optional<ShaderProgram> build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource);

  GLuint id() const { return program_.get(); }
  void use() const { glUseProgram(program_.get()); }
  // -1 when the program has no such active uniform; look it up once, at start-up.
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgram program_;
};

}  // namespace platform
