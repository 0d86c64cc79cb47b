// Ring, chevron and arrow meshes, and the rings' glow following which ring is next.
#include "scenes/all_levels/guide_art.h"

#include <cmath>
#include <map>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/object_parts.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

using platform::MeshBuilder;
using platform::SharedMesh;
using platform::Vector3;
namespace shapes = platform::shapes;

constexpr float kTube = 0.38f;
const Vector3 kSoftGlow{0.5f, 0.34f, 0.05f};
const Vector3 kBrightGlow{1.3f, 0.95f, 0.2f};
const Vector3 kPathColour{0.35f, 0.95f, 1.0f};
constexpr float kPulsesPerSecond = 1.2f;

// Rings of one size share a mesh, so a level's rings draw together.
SharedMesh ringMesh(float diameter) {
  static std::map<float, SharedMesh> meshes;
  SharedMesh& mesh = meshes[diameter];
  if (!mesh) {
    MeshBuilder b;
    const float radius = 0.5f * diameter - kTube;
    b.add(shapes::torus(radius, kTube, 32, 8, shapes::kWhite));
    // Studs round the rim catch the light as the ring turns with the swell.
    for (int i = 0; i < 8; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 8.0f;
      b.add(shapes::sphere(0.55f * kTube, 6, 4, {1.0f, 0.95f, 0.75f, 1.0f}),
            Vector3(std::cos(a) * (radius + kTube), std::sin(a) * (radius + kTube), 0.0f));
    }
    mesh = b.share();
  }
  return mesh;
}

SharedMesh chevronMesh(float width) {
  const float h = 0.5f * std::min(width, 12.0f);
  const float a = 0.25f * h;
  constexpr float kBar = 0.9f;
  MeshBuilder b;
  for (float z : {-1.6f, 1.6f}) {
    b.add(shapes::extrude({{-h, z - a},
                           {0.0f, z + a},
                           {h, z - a},
                           {h, z - a - kBar},
                           {0.0f, z + a - kBar},
                           {-h, z - a - kBar}},
                          0.02f, shapes::kWhite));
  }
  return b.share();
}

}  // namespace

platform::MeshRenderer& attachRingArt(platform::GameObject& model, float diameter) {
  platform::GameObject& art = makeNode("RingArt", &model.transform(), Vector3{0.0f});
  art.setLayer(model.layer());
  art.transform().setLocalScale({1.0f / diameter, 1.0f / diameter, 1.0f});
  platform::Material gold = glowing(kSoftGlow);
  gold.baseColor = Vector3(widgets::theme::kGold);
  return attachMesh(art, ringMesh(diameter), gold);
}

void attachPathArt(platform::GameObject& segment, const BoxData& gate, float waterLevel) {
  platform::GameObject& art =
      makeNode("PathArt", &segment.transform(), {0.0f, waterLevel - gate.center.y + 0.3f, 0.0f});
  attachMesh(art, chevronMesh(gate.size.x), overlay(kPathColour, 0.55f));
}

void attachArrowArt(platform::GameObject& arrow) {
  // A shaft and a head, round so that it reads from behind as well as from above.
  const platform::Quaternion alongZ = platform::eulerDegrees(90.0f, 0.0f, 0.0f);
  const platform::Vector4 green{0.3f, 1.0f, 0.35f, 1.0f};
  MeshBuilder b;
  b.add(shapes::cylinder(0.22f, 1.6f, 10, green), Vector3(0.0f, 0.0f, -0.5f), alongZ);
  b.add(shapes::cone(0.6f, 1.1f, 12, green), Vector3(0.0f, 0.0f, 0.85f), alongZ);
  attachMesh(arrow, b.share(), glowing({0.1f, 0.45f, 0.12f}));
}

void RingGlow::Update() {
  const float pulse = 0.5f + 0.5f * std::sin(2.0f * 3.14159265f * kPulsesPerSecond *
                                             static_cast<float>(platform::Time::time()));
  bool nextFound = false;
  for (const Ring& ring : rings) {
    platform::MeshRenderer* art = ring.art.get();
    if (!art) continue;
    const platform::GameObject* trigger = ring.trigger.get();
    const bool next = !nextFound && trigger && trigger->compareTag("Ring");
    nextFound = nextFound || next;
    platform::Material m = art->material();
    m.emissive = next ? kSoftGlow + (kBrightGlow - kSoftGlow) * pulse : kSoftGlow;
    art->setMaterial(m);
  }
}

}  // namespace scenes
