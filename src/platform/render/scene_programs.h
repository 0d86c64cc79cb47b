// The scene's shader programs with their uniform locations, looked up once.
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/math.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_program.h"

namespace platform {

// Sun, sky light, sky colours and fog of the frame, in the form the shaders take them.
struct FrameLighting {
  Vector3 toSun{0.0f, 1.0f, 0.0f};
  Vector3 sunColor{1.0f};    // linear, times the light's intensity
  Vector3 ambientSky{0.3f};  // linear
  Vector3 ambientGround{0.2f};
  Atmosphere atmosphere;
  Vector3 fogLinear{0.5f};  // the atmosphere's fog colour, linear
  float time = 0.0f;
  // Where in its cycle each of the water's ripples is, in turns.
  Vector4 ripplePhase{0.0f};
  Vector2 ripplePhase2{0.0f};
};

// Locations of the uniforms every scene program shares.
struct SceneUniforms {
  GLint viewProj = -1, cameraPos = -1, toSun = -1, sunColor = -1, ambientSky = -1,
        ambientGround = -1, skyTop = -1, skyHorizon = -1, fogColor = -1, fogLinear = -1, fog = -1,
        time = -1, ripplePhase = -1, ripplePhase2 = -1;

  void lookUp(const ShaderProgram& program);
  void set(const FrameLighting& lighting, const Matrix4& viewProj, Vector3 cameraPos) const;
};

struct MeshProgram {
  ShaderProgram program;
  SceneUniforms scene;
  GLint layerCull = -1;
  GLint cullMask = -1;
};

struct SeaProgram {
  ShaderProgram program;
  SceneUniforms scene;
  GLint origin = -1, wave = -1, wind = -1, shallow = -1, deep = -1;
};

struct SkyProgram {
  ShaderProgram program;
  SceneUniforms scene;
  GLint inverseViewProj = -1;
};

struct ParticleProgram {
  ShaderProgram program;
  SceneUniforms scene;
  GLint kind = -1, origin = -1, area = -1, speed = -1, size = -1, lifetime = -1, age = -1,
        color = -1, cameraRight = -1, cameraUp = -1;
};

struct ScenePrograms {
  MeshProgram lit;
  MeshProgram unlit;
  MeshProgram water;
  SeaProgram sea;
  SeaProgram flatSea;  // for orthographic views, like the map
  SkyProgram sky;
  ParticleProgram particles;

  // Compiles them all; nullptr when any fails (logged).
  static std::unique_ptr<ScenePrograms> build();
};

}  // namespace platform
