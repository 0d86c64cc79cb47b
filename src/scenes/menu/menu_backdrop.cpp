// Building the menu's harbour from the mesh primitives and the boats' art.
#include "scenes/menu/menu_backdrop.h"

#include <algorithm>

#include "menus/MenuCamAnim.h"
#include "menus/MenuShipAnim.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "scenes/all_levels/boat_art.h"
#include "scenes/all_levels/object_parts.h"
#include "state/StaticVariables.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

const Vector4 kStone{0.55f, 0.53f, 0.50f, 1.0f};
const Vector4 kTimber{0.45f, 0.32f, 0.20f, 1.0f};
const Vector4 kGrass{0.30f, 0.52f, 0.28f, 1.0f};
const Vector4 kRock{0.42f, 0.40f, 0.38f, 1.0f};
const Vector4 kWhiteWash{0.94f, 0.93f, 0.90f, 1.0f};
const Vector4 kRoofRed{0.70f, 0.22f, 0.18f, 1.0f};
const Vector4 kLamp{1.0f, 0.85f, 0.40f, 1.0f};

// The quay and the hills never move, so they are merged into one draw.
void attachMesh(GameObject& object, platform::SharedMesh mesh, bool isStatic = false) {
  object.addComponent<platform::MeshRenderer>(std::move(mesh), platform::Material{}, isStatic);
}

// The boat's rocking moves it by about two units: drawn at this scale, that is a gentle swell.
constexpr float kShipRootScale = 0.3f;

platform::SharedMesh quayMesh() {
  platform::MeshBuilder b;
  b.add(shapes::box({90.0f, 3.0f, 14.0f}, kStone), Vector3{0.0f, 0.5f, 34.0f});
  b.add(shapes::box({5.0f, 1.0f, 26.0f}, kTimber), Vector3{-14.0f, 0.6f, 16.0f});
  for (int i = 0; i < 6; ++i) {
    const float z = 5.0f + 4.5f * static_cast<float>(i);
    b.add(shapes::cylinder(0.35f, 3.0f, 8, kTimber), Vector3{-16.2f, -0.4f, z});
    b.add(shapes::cylinder(0.35f, 3.0f, 8, kTimber), Vector3{-11.8f, -0.4f, z});
  }
  const Vector4 walls[] = {{0.86f, 0.74f, 0.52f, 1.0f},
                           {0.62f, 0.70f, 0.78f, 1.0f},
                           {0.80f, 0.56f, 0.44f, 1.0f},
                           {0.90f, 0.86f, 0.74f, 1.0f}};
  for (int i = 0; i < 4; ++i) {
    const float x = -6.0f + 11.0f * static_cast<float>(i);
    const float h = 5.0f + 1.5f * static_cast<float>(i % 2);
    b.add(shapes::box({9.0f, h, 7.0f}, walls[i]), Vector3{x, 2.0f + 0.5f * h, 36.0f});
    b.add(shapes::extrude({{-5.0f, 0.0f}, {5.0f, 0.0f}, {0.0f, 2.6f}}, 7.4f, kRoofRed),
          Vector3{x, 2.0f + h, 32.3f}, glm::angleAxis(glm::radians(-90.0f), Vector3{1, 0, 0}));
  }
  return b.share();
}

platform::SharedMesh lighthouseMesh() {
  platform::MeshBuilder b;
  b.add(shapes::sphere(6.0f, 12, 8, kRock), Vector3{0.0f, -2.5f, 0.0f});
  for (int band = 0; band < 4; ++band) {
    b.add(shapes::cylinder(1.3f - 0.08f * static_cast<float>(band), 2.5f, 16,
                           band % 2 == 0 ? kWhiteWash : kRoofRed),
          Vector3{0.0f, 3.0f + 2.5f * static_cast<float>(band), 0.0f});
  }
  b.add(shapes::cylinder(1.1f, 1.4f, 16, kLamp), Vector3{0.0f, 13.6f, 0.0f});
  b.add(shapes::cone(1.5f, 1.8f, 16, kRoofRed), Vector3{0.0f, 15.2f, 0.0f});
  return b.share();
}

platform::SharedMesh hillsMesh() {
  platform::MeshBuilder b;
  const Vector3 hills[] = {{-80.0f, -6.0f, 120.0f},
                           {-20.0f, -10.0f, 150.0f},
                           {60.0f, -8.0f, 130.0f},
                           {130.0f, -12.0f, 90.0f},
                           {-140.0f, -10.0f, 60.0f}};
  for (const Vector3& at : hills) {
    b.add(shapes::sphere(32.0f, 14, 10, kGrass), at);
  }
  return b.share();
}

void addScenery(GameObject& harbour) {
  attachMesh(makeNode("Quay", &harbour.transform(), Vector3{0.0f}), quayMesh(), true);
  attachMesh(makeNode("Lighthouse", &harbour.transform(), Vector3{-38.0f, 0.0f, 8.0f}),
             lighthouseMesh(), true);
  attachMesh(makeNode("Hills", &harbour.transform(), Vector3{0.0f}), hillsMesh(), true);
  for (int i = 0; i < 3; ++i) {
    GameObject& buoy = makeNode(
        "Buoy", &harbour.transform(),
        Vector3{12.0f + 7.0f * static_cast<float>(i), 0.0f, -6.0f + 5.0f * static_cast<float>(i)});
    attachMesh(buoy,
               std::make_shared<const platform::Mesh>(shapes::cone(0.7f, 1.8f, 12, kRoofRed)));
  }
}

void addSkyAndSea(GameObject& harbour) {
  auto& sun = makeNode("Sun", &harbour.transform(), Vector3{0.0f}, {32.0f, 150.0f, 0.0f})
                  .addComponent<platform::Light>();
  sun.intensity = 1.1f;
  auto& sky =
      makeNode("Sky", &harbour.transform(), Vector3{0.0f}).addComponent<platform::RenderSettings>();
  sky.atmosphere.fog = platform::Atmosphere::Fog::Exponential;
  sky.atmosphere.fogDensity = 0.004f;
  makeNode("Sea", &harbour.transform(), Vector3{0.0f}).addComponent<platform::WaterSurface>();
}

const BoatData& shownBoat(const GameData& data) {
  const int chosen =
      std::clamp(state::StaticVariables::my_shipSelected, 1, static_cast<int>(data.boats.size()));
  return data.boats[static_cast<std::size_t>(chosen - 1)];
}

// The camera is last, so it finds the boat it looks at when it starts.
menus::MenuCamAnim& addBoatAndCamera(const GameData& data) {
  GameObject& root = GameObject::create("MenuShip");
  root.transform().setLocalScale(Vector3{kShipRootScale});
  root.transform().setLocalPosition({0.0f, 0.45f, 0.0f});
  GameObject& boat =
      makeNode("MenuBoat", &root.transform(), {1.88f, -1.9f, 1.82f}, {351.06f, 155.26f, 357.8f});
  if (!data.boats.empty()) {
    GameObject& model = makeNode("Model", &boat.transform(), Vector3{0.0f});
    model.transform().setLocalScale(Vector3{1.0f / kShipRootScale});
    attachMesh(model, boatMesh(shownBoat(data)));
  }
  boat.addComponent<menus::MenuShipAnim>();

  GameObject& anchors = GameObject::create("CameraAnchors");
  GameObject& first = makeNode("FirstCamPos", &anchors.transform(), {-13.0f, 4.5f, -12.0f});
  GameObject& second = makeNode("SecCamPos", &anchors.transform(), {11.0f, 6.0f, -15.0f});
  GameObject& settings = makeNode("SettCamPos", &anchors.transform(), {-5.0f, 9.0f, -18.0f});
  GameObject& camera = GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition(first.transform().position());
  camera.transform().lookAt(boat.transform().position());
  auto& lens = camera.addComponent<platform::Camera>();
  lens.fieldOfView = 42.0f;
  lens.farClipPlane = 800.0f;
  auto& drift = camera.addComponent<menus::MenuCamAnim>();
  drift.View = &boat;
  drift.FirstCamPos = &first;
  drift.SecCamPos = &second;
  drift.SettCamPos = &settings;
  return drift;
}

}  // namespace

menus::MenuCamAnim& buildMenuBackdrop(const GameData& data) {
  GameObject& harbour = GameObject::create("Harbour");
  addSkyAndSea(harbour);
  addScenery(harbour);
  return addBoatAndCamera(data);
}

}  // namespace scenes
