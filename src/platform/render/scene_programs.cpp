// Building the scene programs and setting the uniforms they share.
#include "platform/render/scene_programs.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/shader_sources.h"

namespace platform {

namespace {

constexpr float kLog2E = 1.44269504f;

// The shaders' fog uniform: the kind not in force, and both without fog, have zero terms.
Vector4 fogTerms(const Atmosphere& a) {
  switch (a.fog) {
    case Atmosphere::Fog::None:
      return Vector4(0.0f);
    case Atmosphere::Fog::Linear: {
      const float perUnit = 1.0f / std::max(a.fogEnd - a.fogStart, 0.001f);
      return {perUnit, -a.fogStart * perUnit, 0.0f, 1.0f};
    }
    case Atmosphere::Fog::Exponential:
      break;
  }
  return {0.0f, 0.0f, -a.fogDensity * kLog2E, 1.0f};
}

std::optional<ShaderProgram> build(const char* name, const shaders::Sources& s) {
  return ShaderProgram::build(name, s.vertex, s.fragment);
}

bool buildMesh(MeshProgram& out, const char* name, Shading shading) {
  auto p = build(name, shaders::mesh(shading));
  if (!p) return false;
  out.program = std::move(*p);
  out.scene.lookUp(out.program);
  out.layerCull = out.program.uniform("u_layerCull");
  out.cullMask = out.program.uniform("u_cullMask");
  return true;
}

bool buildSea(SeaProgram& out, const char* name, const shaders::Sources& sources) {
  auto p = build(name, sources);
  if (!p) return false;
  out.program = std::move(*p);
  out.scene.lookUp(out.program);
  out.origin = out.program.uniform("u_seaOrigin");
  out.wave = out.program.uniform("u_wave");
  out.wind = out.program.uniform("u_wind");
  out.shallow = out.program.uniform("u_shallow");
  out.deep = out.program.uniform("u_deep");
  return true;
}

}  // namespace

void SceneUniforms::lookUp(const ShaderProgram& p) {
  viewProj = p.uniform("u_viewProj");
  cameraPos = p.uniform("u_cameraPos");
  toSun = p.uniform("u_toSun");
  sunColor = p.uniform("u_sunColor");
  ambientSky = p.uniform("u_ambientSky");
  ambientGround = p.uniform("u_ambientGround");
  skyTop = p.uniform("u_skyTop");
  skyHorizon = p.uniform("u_skyHorizon");
  fogColor = p.uniform("u_fogColor");
  fogLinear = p.uniform("u_fogLinear");
  fog = p.uniform("u_fog");
  time = p.uniform("u_time");
  ripplePhase = p.uniform("u_ripplePhase");
  ripplePhase2 = p.uniform("u_ripplePhase2");
}

void SceneUniforms::set(const FrameLighting& l, const Matrix4& vp, Vector3 eye) const {
  const Atmosphere& a = l.atmosphere;
  glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(cameraPos, 1, glm::value_ptr(eye));
  glUniform3fv(toSun, 1, glm::value_ptr(l.toSun));
  glUniform3fv(sunColor, 1, glm::value_ptr(l.sunColor));
  glUniform3fv(ambientSky, 1, glm::value_ptr(l.ambientSky));
  glUniform3fv(ambientGround, 1, glm::value_ptr(l.ambientGround));
  glUniform3fv(skyTop, 1, glm::value_ptr(a.skyTopColor));
  glUniform3fv(skyHorizon, 1, glm::value_ptr(a.skyHorizonColor));
  glUniform3fv(fogColor, 1, glm::value_ptr(a.fogColor));
  glUniform3fv(fogLinear, 1, glm::value_ptr(l.fogLinear));
  glUniform4fv(this->fog, 1, glm::value_ptr(fogTerms(a)));
  glUniform1f(time, l.time);
  glUniform4fv(ripplePhase, 1, glm::value_ptr(l.ripplePhase));
  glUniform2fv(ripplePhase2, 1, glm::value_ptr(l.ripplePhase2));
}

std::unique_ptr<ScenePrograms> ScenePrograms::build() {
  auto out = std::make_unique<ScenePrograms>();
  if (!buildMesh(out->lit, "lit", Shading::Lit) ||
      !buildMesh(out->unlit, "unlit", Shading::Unlit) ||
      !buildMesh(out->water, "water", Shading::Water) ||
      !buildSea(out->sea, "sea", shaders::sea()) ||
      !buildSea(out->flatSea, "flat sea", shaders::flatSea())) {
    return nullptr;
  }
  auto sky = platform::build("sky", shaders::sky());
  auto particles = platform::build("particle", shaders::particles());
  if (!sky || !particles) return nullptr;

  out->sky.program = std::move(*sky);
  out->sky.scene.lookUp(out->sky.program);
  out->sky.inverseViewProj = out->sky.program.uniform("u_inverseViewProj");

  out->particles.program = std::move(*particles);
  ParticleProgram& pp = out->particles;
  pp.scene.lookUp(pp.program);
  pp.kind = pp.program.uniform("u_kind");
  pp.origin = pp.program.uniform("u_origin");
  pp.area = pp.program.uniform("u_area");
  pp.speed = pp.program.uniform("u_speed");
  pp.size = pp.program.uniform("u_size");
  pp.lifetime = pp.program.uniform("u_lifetime");
  pp.age = pp.program.uniform("u_age");
  pp.color = pp.program.uniform("u_color");
  pp.cameraRight = pp.program.uniform("u_cameraRight");
  pp.cameraUp = pp.program.uniform("u_cameraUp");
  return out;
}

}  // namespace platform
