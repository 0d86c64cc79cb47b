// Figure meshes made once per clothing and pose, and the walking bob read from the animator.
#include "scenes/all_levels/figure_art.h"

#include <array>
#include <cmath>

#include "platform/engine/animator.h"
#include "platform/engine/time.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/object_parts.h"
#include "widgets/layers.h"

namespace scenes {

namespace layers = widgets::layers;

namespace {

using platform::MeshBuilder;
using platform::SharedMesh;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

constexpr std::size_t kOutfits = 4;
constexpr Vector4 kShirts[kOutfits] = {{0.85f, 0.25f, 0.2f, 1.0f},
                                       {0.2f, 0.45f, 0.85f, 1.0f},
                                       {0.95f, 0.78f, 0.2f, 1.0f},
                                       {0.3f, 0.65f, 0.35f, 1.0f}};
constexpr Vector4 kTrousers[kOutfits] = {{0.2f, 0.22f, 0.3f, 1.0f},
                                         {0.35f, 0.3f, 0.25f, 1.0f},
                                         {0.15f, 0.15f, 0.18f, 1.0f},
                                         {0.4f, 0.4f, 0.45f, 1.0f}};
constexpr Vector4 kSkin[kOutfits] = {{0.95f, 0.78f, 0.62f, 1.0f},
                                     {0.62f, 0.43f, 0.3f, 1.0f},
                                     {0.86f, 0.66f, 0.5f, 1.0f},
                                     {0.42f, 0.3f, 0.22f, 1.0f}};
constexpr Vector4 kHair{0.2f, 0.14f, 0.1f, 1.0f};
// Walking steps per second, and how high a step lifts the figure.
constexpr float kStepRate = 2.2f;
constexpr float kStepLift = 0.07f;

void addUpperBody(MeshBuilder& b, std::size_t outfit, float hip) {
  b.add(shapes::roundedBox({0.46f, 0.62f, 0.28f}, 0.1f, 1, kShirts[outfit]),
        Vector3(0.0f, hip + 0.33f, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.12f, 0.55f, 0.13f}, kShirts[outfit]),
          Vector3(side * 0.3f, hip + 0.34f, 0.0f));
  }
  b.add(shapes::sphere(0.15f, 8, 6, kSkin[outfit]), Vector3(0.0f, hip + 0.82f, 0.0f));
  b.add(shapes::sphere(0.155f, 8, 4, kHair), Vector3(0.0f, hip + 0.86f, -0.03f));
}

SharedMesh standing(std::size_t outfit) {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.16f, 0.85f, 0.18f}, kTrousers[outfit]),
          Vector3(side * 0.11f, 0.43f, 0.0f));
  }
  addUpperBody(b, outfit, 0.85f);
  return b.share();
}

SharedMesh sitting(std::size_t outfit) {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.16f, 0.16f, 0.45f}, kTrousers[outfit]),
          Vector3(side * 0.11f, 0.08f, 0.2f));
    b.add(shapes::box({0.15f, 0.42f, 0.16f}, kTrousers[outfit]),
          Vector3(side * 0.11f, -0.13f, 0.42f));
  }
  addUpperBody(b, outfit, 0.0f);
  return b.share();
}

const SharedMesh& figureMesh(std::size_t outfit, bool seated) {
  static const std::array<SharedMesh, kOutfits> standers = [] {
    std::array<SharedMesh, kOutfits> meshes;
    for (std::size_t i = 0; i < kOutfits; ++i) meshes[i] = standing(i);
    return meshes;
  }();
  static const std::array<SharedMesh, kOutfits> sitters = [] {
    std::array<SharedMesh, kOutfits> meshes;
    for (std::size_t i = 0; i < kOutfits; ++i) meshes[i] = sitting(i);
    return meshes;
  }();
  return (seated ? sitters : standers)[outfit % kOutfits];
}

}  // namespace

void attachFigureArt(platform::GameObject& figure, std::size_t index, bool seated) {
  platform::GameObject& body = makeNode("Figure", &figure.transform(), Vector3{0.0f});
  body.setLayer(layers::kProps);
  attachMesh(body, figureMesh(index, seated));
  if (!seated) body.addComponent<FigureStride>();
}

void FigureStride::Start() {
  if (platform::Transform* owner = transform().parent()) {
    animator_ = owner->gameObject().getComponent<platform::Animator>();
  }
  phase_ = 0.37f * static_cast<float>(gameObject().transform().position().x);
}

void FigureStride::Update() {
  const bool moving = animator_ && animator_->getInteger("IdleWalkRun") != 0;
  if (!moving) {
    transform().setLocalPosition(Vector3{0.0f});
    transform().setLocalRotation(platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  phase_ += 2.0f * 3.14159265f * kStepRate * platform::Time::deltaTime();
  transform().setLocalPosition({0.0f, kStepLift * std::abs(std::sin(phase_)), 0.0f});
  transform().setLocalEulerAngles({0.0f, 0.0f, 4.0f * std::sin(phase_)});
}

}  // namespace scenes
