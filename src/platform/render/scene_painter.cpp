// One camera's view: opaque batches and instanced meshes, the sea, the sky, blended things last.
#include "platform/render/scene_painter.h"

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/water_surface.h"

namespace platform {

namespace {

constexpr double kPi = 3.141592653589793;
// The sea shader's waves together rise and fall at most this many times a surface's wave height.
constexpr float kSwellPerWaveHeight = 2.1f;
// Wakes float this far above what they follow, so the water does not hide them.
constexpr float kTrailLift = 0.06f;
constexpr std::uint64_t kMeshSweepFrames = 600;

// Where a ripple of `speed` radians a second is in its cycle at `time`, in turns, with the water
// shader's wave() in step with a sine from `start` radians.
float ripplePhase(double time, double speed, double start = 0.0) {
  constexpr double kTurn = 6.283185307179586;
  const double turns = (time * speed + start) / kTurn + 0.5;
  return static_cast<float>(turns - std::floor(turns));
}

// The sea grid's reach as one square at the mean level, facing up.
SharedMesh makeFlatSea() {
  MeshBuilder b;
  const float r = SeaGrid::kReach;
  std::uint32_t corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vector3 at((i & 1) ? r : -r, 0.0f, (i & 2) ? r : -r);
    corners[i] = b.addVertex({at, kUp, {255, 255, 255, 255}});
  }
  b.addTriangle(corners[0], corners[2], corners[3]);
  b.addTriangle(corners[0], corners[3], corners[1]);
  return b.share();
}

Vector3 toLinear(Vector3 c) {
  return glm::pow(glm::max(c, Vector3(0.0f)), Vector3(2.2f));
}

}  // namespace

std::unique_ptr<ScenePainter> ScenePainter::create() {
  auto programs = ScenePrograms::build();
  if (!programs) return nullptr;
  return std::unique_ptr<ScenePainter>(new ScenePainter(std::move(programs)));
}

ScenePainter::ScenePainter(std::unique_ptr<ScenePrograms> programs)
    : programs_(std::move(programs)) {
  instanceBuffer_ = GlBuffer::make();
  flatSea_ = makeFlatSea();
  skyArray_ = GlVertexArray::make();
  particleCorners_ = GlBuffer::make();
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  particleArray_ = GlVertexArray::make();
  glBindVertexArray(particleArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  trailBuffer_ = GlBuffer::make();
  trailArray_ = meshVertexArray(trailBuffer_.get(), 0);
  // Meshes of their own have no glow or cull data: these stand in for them.
  glVertexAttrib4f(shaders::kEmissive, 0.0f, 0.0f, 0.0f, 0.0f);
  glVertexAttrib4f(shaders::kCull, 0.0f, 0.0f, 0.0f, -1.0f);
}

void ScenePainter::prepareFrame() {
  FrameLighting l;
  if (const Light* sun = Light::sun()) {
    l.toSun = -glm::normalize(sun->transform().forward());
    l.sunColor = toLinear(sun->color) * sun->intensity;
    l.ambientSky = toLinear(sun->ambientSky);
    l.ambientGround = toLinear(sun->ambientGround);
  } else {
    const Light defaults;
    l.toSun = glm::normalize(Vector3(0.35f, 0.7f, -0.6f));
    l.sunColor = toLinear(defaults.color);
    l.ambientSky = toLinear(defaults.ambientSky);
    l.ambientGround = toLinear(defaults.ambientGround);
  }
  if (const RenderSettings* settings = RenderSettings::active())
    l.atmosphere = settings->atmosphere;
  l.fogLinear = toLinear(l.atmosphere.fogColor);
  const double now = Time::time();
  l.time = static_cast<float>(now);
  const double quarter = kPi / 2.0;
  l.ripplePhase = {ripplePhase(now, 1.7), ripplePhase(now, -1.3), ripplePhase(now, 1.1, quarter),
                   ripplePhase(now, 2.1)};
  l.ripplePhase2 = {ripplePhase(now, 2.9), ripplePhase(now, -2.3, quarter)};
  lighting_ = l;

  if (batchedVersion_ != RenderRegistry::staticVersion) rebuildStaticBatches();
  if (++framesDrawn_ % kMeshSweepFrames == 0) meshes_.forgetUnused();
  buildTrails();
}

void ScenePainter::rebuildStaticBatches() {
  batches_.clear();
  for (const StaticBatch& b : buildStaticBatches(RenderRegistry::renderers))
    batches_.push_back(uploadBatch(b));
  batchedVersion_ = RenderRegistry::staticVersion;
}

void ScenePainter::buildTrails() {
  trailVertices_.clear();
  trailStrips_.clear();
  const double now = Time::time();
  for (const TrailRenderer* trail : RenderRegistry::trails) {
    if (trail->alpha <= 0.0f || trail->pointCount() == 0) continue;
    const Vector3 head = trail->transform().position();
    const std::size_t laid = trail->pointCount();
    const bool addHead = glm::distance(head, trail->point(laid - 1).position) > 0.01f;
    const std::size_t n = laid + (addHead ? 1 : 0);
    if (n < 2) continue;
    auto position = [&](std::size_t i) { return i < laid ? trail->point(i).position : head; };
    TrailStrip strip;
    strip.first = static_cast<GLint>(trailVertices_.size());
    strip.layer = trail->gameObject().layer();
    strip.head = head;
    for (std::size_t i = 0; i < n; ++i) {
      const Vector3 p = position(i);
      Vector3 along = position(std::min(i + 1, n - 1)) - position(i > 0 ? i - 1 : 0);
      along.y = 0.0f;
      const Vector3 side =
          glm::length(along) > 1e-5f ? glm::normalize(Vector3(along.z, 0.0f, -along.x)) : kRight;
      const double age = i < laid ? now - trail->point(i).time : 0.0;
      const float life =
          std::clamp(static_cast<float>(age) / std::max(trail->time, 1e-3f), 0.0f, 1.0f);
      const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * life;
      const VertexColor c = toVertexColor({trail->color, trail->alpha * (1.0f - life)});
      const Vector3 lifted = p + Vector3(0.0f, kTrailLift, 0.0f);
      trailVertices_.push_back({lifted - side * (width * 0.5f), kUp, c});
      trailVertices_.push_back({lifted + side * (width * 0.5f), kUp, c});
    }
    strip.count = static_cast<GLsizei>(trailVertices_.size()) - strip.first;
    trailStrips_.push_back(strip);
  }
  if (trailVertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, trailBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(trailVertices_.size() * sizeof(MeshVertex)),
               trailVertices_.data(), GL_STREAM_DRAW);
}

MeshProgram& ScenePainter::programFor(Shading shading) {
  switch (shading) {
    case Shading::Unlit:
      return programs_->unlit;
    case Shading::Water:
      return programs_->water;
    case Shading::Lit:
      break;
  }
  return programs_->lit;
}

void ScenePainter::useMeshProgram(MeshProgram& p, const Camera& camera, const Matrix4& viewProj) {
  p.program.use();
  p.scene.set(lighting_, viewProj, camera.transform().position());
  float distances[Camera::kLayerCount];
  for (int i = 0; i < Camera::kLayerCount; ++i) distances[i] = camera.cullDistance(i);
  glUniform1fv(p.layerCull, Camera::kLayerCount, distances);
  glUniform1ui(p.cullMask, camera.cullingMask);
}

void ScenePainter::drawItems(const std::vector<DrawItem>& items, std::size_t firstInstance,
                             bool grouped, const Camera& camera, const Matrix4& viewProj,
                             RenderStats& stats) {
  const MeshProgram* current = nullptr;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    if (grouped) {
      while (end < items.size() && sameInstanceGroup(items[i], items[end])) ++end;
    }
    const DrawItem& item = items[i];
    MeshProgram& program = programFor(item.shading);
    if (&program != current) {
      useMeshProgram(program, camera, viewProj);
      current = &program;
    }
    const GpuMesh& gpu = meshes_.get(item.renderer->mesh());
    glBindVertexArray(gpu.vertexArray.get());
    bindInstances(instanceBuffer_.get(), firstInstance + i);
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    const auto copies = static_cast<GLsizei>(end - i);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, copies);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3 * copies;
    i = end;
  }
  glFrontFace(GL_CW);
}

void ScenePainter::drawCamera(const Camera& camera, int width, int height, RenderStats& stats) {
  const auto x = static_cast<GLint>(std::lround(camera.rect.x * static_cast<float>(width)));
  const auto y = static_cast<GLint>(std::lround(camera.rect.y * static_cast<float>(height)));
  const auto w = static_cast<GLsizei>(std::lround(camera.rect.z * static_cast<float>(width)));
  const auto h = static_cast<GLsizei>(std::lround(camera.rect.w * static_cast<float>(height)));
  if (w <= 0 || h <= 0) return;
  ++stats.cameras;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (camera.clearFlags == Camera::ClearFlags::Sky) {
    const Vector3 c = lighting_.atmosphere.skyHorizonColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  } else if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    const Vector4 c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);

  const Matrix4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
  const Frustum frustum(viewProj);
  collectDraws(camera, frustum, RenderRegistry::renderers, drawList_);
  instances_.clear();
  instances_.push_back({});  // entry 0: as the mesh is, for merged batches, the sea and wakes
  for (const auto* list : {&drawList_.opaque, &drawList_.transparent}) {
    for (const DrawItem& item : *list)
      instances_.push_back({item.model, item.color, Vector4(item.emissive, 0.0f)});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
               instances_.data(), GL_STREAM_DRAW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  for (const GpuBatch& batch : batches_) {
    if (!frustum.intersectsSphere(batch.bounds.center(), batch.bounds.radius())) continue;
    useMeshProgram(programFor(batch.shading), camera, viewProj);
    glBindVertexArray(batch.mesh.vertexArray.get());
    bindInstances(instanceBuffer_.get(), 0);
    glDrawElements(GL_TRIANGLES, batch.mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    ++stats.staticBatches;
    stats.triangles += batch.mesh.indexCount / 3;
  }
  drawItems(drawList_.opaque, 1, true, camera, viewProj, stats);
  drawSea(camera, viewProj, frustum, stats);
  if (camera.clearFlags == Camera::ClearFlags::Sky) drawSky(camera, viewProj, stats);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(drawList_.transparent, 1 + drawList_.opaque.size(), false, camera, viewProj, stats);
  glDisable(GL_CULL_FACE);
  drawTrails(camera, viewProj, stats);
  drawParticles(camera, viewProj, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void ScenePainter::drawSea(const Camera& camera, const Matrix4& viewProj, const Frustum& frustum,
                           RenderStats& stats) {
  const WaterSurface* water = WaterSurface::active();
  if (!water) return;
  const Vector3 eye = camera.transform().position();
  const float level = water->transform().position().y;
  if (!camera.draws(water->gameObject().layer(), Vector3(eye.x, level, eye.z))) return;
  SeaProgram& p = camera.orthographic ? programs_->flatSea : programs_->sea;
  p.program.use();
  p.scene.set(lighting_, viewProj, eye);
  glUniform3f(p.origin, eye.x, level, eye.z);
  const float scale = water->extent / SeaGrid::kReach;
  // An orthographic view is the map, looking straight down, where the waves hardly show: one flat
  // square stands for the grid.
  static const std::vector<SeaGrid::Run> kWhole{{0, 6}};
  const auto& runs = camera.orthographic
                         ? kWhole
                         : seaGrid_.visibleRuns(frustum, Vector3(eye.x, level, eye.z), scale,
                                                std::abs(water->waveHeight) * kSwellPerWaveHeight);
  if (runs.empty()) return;
  glUniform4f(p.wave, water->waveHeight, water->waveLength, water->waveSpeed, scale);
  const Vector2 wind = glm::length(water->windDirection) > 1e-5f
                           ? glm::normalize(water->windDirection)
                           : Vector2(1, 0);
  glUniform2f(p.wind, wind.x, wind.y);
  glUniform3fv(p.shallow, 1, glm::value_ptr(toLinear(water->shallowColor)));
  glUniform3fv(p.deep, 1, glm::value_ptr(toLinear(water->deepColor)));
  const GpuMesh& gpu = meshes_.get(camera.orthographic ? flatSea_ : seaGrid_.mesh());
  glBindVertexArray(gpu.vertexArray.get());
  bindInstances(instanceBuffer_.get(), 0);
  for (const SeaGrid::Run& run : runs) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(run.first * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(run.count / 3);
  }
}

void ScenePainter::drawSky(const Camera& camera, const Matrix4& viewProj, RenderStats& stats) {
  SkyProgram& p = programs_->sky;
  p.program.use();
  p.scene.set(lighting_, viewProj, camera.transform().position());
  const Matrix4 inverse = glm::inverse(viewProj);
  glUniformMatrix4fv(p.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyArray_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  ++stats.triangles;
}

void ScenePainter::drawTrails(const Camera& camera, const Matrix4& viewProj, RenderStats& stats) {
  if (trailStrips_.empty()) return;
  useMeshProgram(programs_->unlit, camera, viewProj);
  glBindVertexArray(trailArray_.get());
  bindInstances(instanceBuffer_.get(), 0);
  for (const TrailStrip& strip : trailStrips_) {
    if (!camera.draws(strip.layer, strip.head)) continue;
    glDrawArrays(GL_TRIANGLE_STRIP, strip.first, strip.count);
    ++stats.drawCalls;
    stats.triangles += strip.count - 2;
  }
}

void ScenePainter::drawParticles(const Camera& camera, const Matrix4& viewProj,
                                 RenderStats& stats) {
  ParticleProgram& p = programs_->particles;
  bool ready = false;
  const Vector3 eye = camera.transform().position();
  const double now = Time::time();
  for (const ParticleSystem* system : RenderRegistry::particles) {
    if (!system->visible()) continue;
    const bool weather =
        system->kind == ParticleSystem::Kind::Rain || system->kind == ParticleSystem::Kind::Snow;
    const Vector3 origin = weather ? eye : system->transform().position();
    if (!camera.draws(system->gameObject().layer(), origin)) continue;
    if (!ready) {
      p.program.use();
      p.scene.set(lighting_, viewProj, eye);
      glUniform3fv(p.cameraRight, 1, glm::value_ptr(camera.transform().right()));
      glUniform3fv(p.cameraUp, 1, glm::value_ptr(camera.transform().up()));
      glBindVertexArray(particleArray_.get());
      ready = true;
    }
    glUniform1i(p.kind, static_cast<GLint>(system->kind));
    glUniform3fv(p.origin, 1, glm::value_ptr(origin));
    glUniform3fv(p.area, 1, glm::value_ptr(glm::max(system->area, Vector3(0.1f))));
    glUniform1f(p.speed, system->speed);
    glUniform1f(p.size, system->size);
    glUniform1f(p.lifetime, std::max(system->lifetime, 0.01f));
    glUniform1f(p.age, static_cast<float>(now - system->startTime()));
    glUniform4fv(p.color, 1, glm::value_ptr(system->color));
    const GLsizei count = std::clamp(system->count, 0, ParticleSystem::kMaxCount);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.triangles += 2 * count;
  }
}

}  // namespace platform
