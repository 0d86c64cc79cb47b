// The benchmark's harbour: piers, walls, houses and buoys merged, boats and rings that move.
#include "harbour_scene.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/water_surface.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace bench {

namespace {

using namespace platform;

SharedMesh share(Mesh mesh) {
  return std::make_shared<const Mesh>(std::move(mesh));
}

Material lit(Vector3 color) {
  Material m;
  m.baseColor = color;
  return m;
}

// Sails round a circle at a steady speed, facing the way it goes.
class Circling : public Component {
 public:
  Circling(Vector3 centre, float radius, float speed, float phase)
      : centre_(centre), radius_(radius), speed_(speed), angle_(phase) {}
  void Update() override {
    angle_ += speed_ / radius_ * Time::deltaTime();
    const Vector3 at = centre_ + Vector3(std::cos(angle_), 0.0f, std::sin(angle_)) * radius_;
    const Vector3 ahead(-std::sin(angle_), 0.0f, std::cos(angle_));
    transform().setPositionAndRotation(at, lookRotation(speed_ > 0.0f ? ahead : -ahead));
  }

 private:
  Vector3 centre_;
  float radius_;
  float speed_;
  float angle_;
};

class Spinning : public Component {
 public:
  void Update() override { transform().rotateLocal({0.0f, 0.0f, 40.0f * Time::deltaTime()}); }
};

Mesh ferryMesh(Vector3 hullColor, Vector3 cabinColor) {
  using shapes::hullSection;
  const Vector4 hull(hullColor, 1.0f);
  MeshBuilder b;
  b.add(shapes::loft(
      {hullSection(-4.0f, {{0.0f, -0.5f}, {1.2f, -0.45f}, {1.5f, 0.0f}, {1.55f, 0.7f}}),
       hullSection(-1.0f, {{0.0f, -0.9f}, {1.3f, -0.7f}, {1.7f, 0.0f}, {1.75f, 0.75f}}),
       hullSection(2.0f, {{0.0f, -0.85f}, {1.0f, -0.65f}, {1.45f, 0.05f}, {1.5f, 0.8f}}),
       hullSection(4.3f, {{0.0f, -0.1f}, {0.05f, 0.3f}, {0.08f, 0.7f}, {0.1f, 0.95f}})},
      hull));
  b.add(shapes::box({2.9f, 0.12f, 6.6f}, {0.62f, 0.45f, 0.30f, 1.0f}), Vector3(0.0f, 0.72f, -0.6f));
  b.add(shapes::roundedBox({2.2f, 1.5f, 3.2f}, 0.2f, 2, Vector4(cabinColor, 1.0f)),
        Vector3(0.0f, 1.5f, -1.2f));
  b.add(shapes::box({2.25f, 0.45f, 2.6f}, {0.15f, 0.22f, 0.32f, 1.0f}),
        Vector3(0.0f, 1.75f, -1.2f));
  b.add(shapes::roundedBox({2.5f, 0.18f, 3.6f}, 0.08f, 2, {0.85f, 0.2f, 0.15f, 1.0f}),
        Vector3(0.0f, 2.33f, -1.2f));
  b.add(shapes::cylinder(0.12f, 1.2f, 8, {0.9f, 0.9f, 0.9f, 1.0f}), Vector3(0.0f, 3.0f, -2.2f));
  return b.build();
}

Mesh pierMesh(float length) {
  MeshBuilder b;
  const Vector4 plank(0.55f, 0.40f, 0.27f, 1.0f);
  const Vector4 post(0.36f, 0.26f, 0.18f, 1.0f);
  b.add(shapes::box({4.0f, 0.3f, length}, plank), Vector3(0.0f, 1.2f, 0.0f));
  for (float z = -length * 0.5f + 1.0f; z < length * 0.5f; z += 4.0f) {
    for (float x : {-1.7f, 1.7f})
      b.add(shapes::cylinder(0.22f, 3.0f, 8, post), Vector3(x, 0.0f, z));
  }
  return b.build();
}

Mesh houseMesh(Vector3 wall, Vector3 roof) {
  MeshBuilder b;
  b.add(shapes::box({6.0f, 4.0f, 5.0f}, Vector4(wall, 1.0f)), Vector3(0.0f, 2.0f, 0.0f));
  b.add(shapes::extrude({{-3.4f, 0.0f}, {3.4f, 0.0f}, {0.0f, 2.4f}}, 5.4f, Vector4(roof, 1.0f)),
        Vector3(0.0f, 4.0f, 2.7f), eulerDegrees(-90.0f, 0.0f, 0.0f));
  b.add(shapes::box({1.2f, 2.0f, 0.1f}, {0.3f, 0.2f, 0.15f, 1.0f}), Vector3(0.0f, 1.0f, -2.52f));
  return b.build();
}

Mesh buoyMesh(Vector3 color) {
  MeshBuilder b;
  b.add(shapes::cylinder(0.6f, 1.2f, 12, Vector4(color, 1.0f)), Vector3(0.0f, 0.3f, 0.0f));
  b.add(shapes::cone(0.5f, 1.0f, 12, {0.95f, 0.95f, 0.95f, 1.0f}), Vector3(0.0f, 1.4f, 0.0f));
  b.add(shapes::sphere(0.18f, 8, 6, {1.0f, 0.85f, 0.3f, 1.0f}), Vector3(0.0f, 2.0f, 0.0f));
  return b.build();
}

Mesh passengerMesh(Vector3 shirt) {
  MeshBuilder b;
  b.add(shapes::cylinder(0.22f, 0.9f, 8, Vector4(shirt, 1.0f)), Vector3(0.0f, 0.9f, 0.0f));
  b.add(shapes::cylinder(0.2f, 0.7f, 8, {0.2f, 0.22f, 0.3f, 1.0f}), Vector3(0.0f, 0.35f, 0.0f));
  b.add(shapes::sphere(0.2f, 10, 8, {0.95f, 0.78f, 0.62f, 1.0f}), Vector3(0.0f, 1.55f, 0.0f));
  return b.build();
}

GameObject& place(const char* name, Vector3 at, float yaw = 0.0f) {
  GameObject& o = GameObject::create(name);
  o.transform().setPositionAndRotation(at, eulerDegrees(0.0f, yaw, 0.0f));
  return o;
}

RectTransform& uiElement(const char* name, GameObject& parent, Vector2 anchor, Vector2 position,
                         Vector2 size) {
  GameObject& o = GameObject::create(name, &parent.transform());
  return o.addComponent<RectTransform>().place(anchor, position, size);
}

void buildHud() {
  GameObject& canvas = GameObject::create("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretch();
  auto panel = [&](const char* name, Vector2 anchor, Vector2 at, Vector2 size, const char* sprite,
                   Vector4 color) -> GameObject& {
    GameObject& o = uiElement(name, canvas, anchor, at, size).gameObject();
    auto& image = o.addComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return o;
  };
  GameObject& task = panel("Task", {0.5f, 1.0f}, {0.0f, -60.0f}, {520.0f, 72.0f}, "panel",
                           {0.05f, 0.1f, 0.2f, 0.7f});
  auto& taskText = uiElement("TaskText", task, {0.5f, 0.5f}, {0.0f, 0.0f}, {500.0f, 60.0f})
                       .gameObject()
                       .addComponent<Text>();
  taskText.text = "Pick up the passengers and collect 5 stars";
  taskText.fontSize = 26.0f;
  GameObject& stars = panel("Stars", {1.0f, 1.0f}, {-150.0f, -60.0f}, {220.0f, 72.0f}, "panel",
                            {0.05f, 0.1f, 0.2f, 0.7f});
  auto& starIcon = uiElement("StarIcon", stars, {0.0f, 0.5f}, {45.0f, 0.0f}, {52.0f, 52.0f})
                       .gameObject()
                       .addComponent<Image>();
  starIcon.sprite = "star";
  starIcon.color = {1.0f, 0.82f, 0.2f, 1.0f};
  auto& starText = uiElement("StarText", stars, {0.5f, 0.5f}, {30.0f, 0.0f}, {140.0f, 60.0f})
                       .gameObject()
                       .addComponent<Text>();
  starText.text = "2 / 5";
  starText.fontSize = 34.0f;
  starText.bold = true;
  GameObject& clock = panel("Clock", {0.0f, 1.0f}, {110.0f, -60.0f}, {180.0f, 72.0f}, "panel",
                            {0.05f, 0.1f, 0.2f, 0.7f});
  auto& clockText = uiElement("ClockText", clock, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 60.0f})
                        .gameObject()
                        .addComponent<Text>();
  clockText.text = "01:45";
  clockText.fontSize = 34.0f;
  clockText.bold = true;
  for (auto [name, x, sprite] :
       {std::tuple{"Left", 110.0f, "arrow_left"}, std::tuple{"Right", 290.0f, "arrow_right"}}) {
    GameObject& button = panel(name, {0.0f, 0.0f}, {x, 110.0f}, {150.0f, 150.0f}, "circle",
                               {1.0f, 1.0f, 1.0f, 0.35f});
    auto& icon = uiElement("Icon", button, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f})
                     .gameObject()
                     .addComponent<Image>();
    icon.sprite = sprite;
  }
  panel("Pause", {1.0f, 1.0f}, {-330.0f, -60.0f}, {72.0f, 72.0f}, "pause",
        {1.0f, 1.0f, 1.0f, 0.9f});
  GameObject& lever = panel("Lever", {1.0f, 0.0f}, {-120.0f, 190.0f}, {90.0f, 320.0f}, "panel",
                            {0.1f, 0.12f, 0.16f, 0.75f});
  panel("Camera", {1.0f, 0.0f}, {-260.0f, 80.0f}, {90.0f, 90.0f}, "camera",
        {1.0f, 1.0f, 1.0f, 0.85f});
  auto& knob = uiElement("Knob", lever, {0.5f, 0.5f}, {0.0f, 60.0f}, {110.0f, 60.0f})
                   .gameObject()
                   .addComponent<Image>();
  knob.sprite = "button";
  knob.color = {0.9f, 0.3f, 0.2f, 1.0f};
  auto* timer = panel("Timer", {0.5f, 0.0f}, {0.0f, 90.0f}, {110.0f, 110.0f}, "ring",
                      {0.3f, 0.9f, 0.5f, 0.9f})
                    .getComponent<Image>();
  timer->fill = Image::Fill::Radial360;
  timer->fillAmount = 0.7f;
}

}  // namespace

HarbourScene buildHarbourScene() {
  HarbourScene scene;
  World::Batch batch(World::current());
  auto addStatic = [&](GameObject& o, SharedMesh mesh, Material m) {
    o.addComponent<MeshRenderer>(std::move(mesh), m, true);
    ++scene.staticObjects;
  };
  auto addMoving = [&](GameObject& o, SharedMesh mesh, Material m) -> MeshRenderer& {
    ++scene.movingObjects;
    return o.addComponent<MeshRenderer>(std::move(mesh), m);
  };

  GameObject& sun = place("Sun", Vector3(0.0f));
  sun.transform().setRotation(eulerDegrees(32.0f, 200.0f, 0.0f));
  sun.addComponent<Light>();
  place("Atmosphere", Vector3(0.0f)).addComponent<RenderSettings>();
  place("Sea", Vector3(0.0f)).addComponent<WaterSurface>();

  // The shore: a long quay, a wall round the harbour, houses, and piers reaching out.
  const SharedMesh quay = share(shapes::box({260.0f, 3.0f, 40.0f}, {0.78f, 0.72f, 0.58f, 1.0f}));
  addStatic(place("Quay", {0.0f, 0.5f, 130.0f}), quay, lit(Vector3(1.0f)));
  const SharedMesh wall = share(shapes::extrude({{-130.0f, 0.0f},
                                                 {-130.0f, -90.0f},
                                                 {-40.0f, -90.0f},
                                                 {-40.0f, -84.0f},
                                                 {-124.0f, -84.0f},
                                                 {-124.0f, 0.0f}},
                                                4.0f, {0.55f, 0.56f, 0.58f, 1.0f}));
  addStatic(place("Wall", {0.0f, -1.0f, 110.0f}), wall, lit(Vector3(1.0f)));
  const Vector3 walls[] = {
      {0.95f, 0.92f, 0.85f}, {0.96f, 0.80f, 0.62f}, {0.80f, 0.86f, 0.92f}, {0.92f, 0.70f, 0.66f}};
  const Vector3 roofs[] = {{0.70f, 0.25f, 0.18f}, {0.30f, 0.32f, 0.38f}, {0.55f, 0.22f, 0.20f}};
  std::vector<SharedMesh> houses;
  for (int i = 0; i < 4; ++i) houses.push_back(share(houseMesh(walls[i], roofs[i % 3])));
  for (int i = 0; i < 40; ++i) {
    const float x = -120.0f + static_cast<float>(i) * 6.2f;
    const float z = 138.0f + static_cast<float>(i % 3) * 7.0f;
    addStatic(place("House", {x, 2.0f, z}, static_cast<float>(i % 2) * 180.0f), houses[i % 4],
              lit(Vector3(1.0f)));
  }
  const SharedMesh pier = share(pierMesh(40.0f));
  for (int i = 0; i < 6; ++i) {
    addStatic(place("Pier", {-75.0f + static_cast<float>(i) * 30.0f, -0.6f, 90.0f}), pier,
              lit(Vector3(1.0f)));
  }
  const SharedMesh post = share(shapes::cylinder(0.3f, 2.0f, 8, {0.32f, 0.24f, 0.18f, 1.0f}));
  for (int i = 0; i < 80; ++i) {
    addStatic(place("Bollard", {-128.0f + static_cast<float>(i) * 3.2f, 2.5f, 111.5f}), post,
              lit(Vector3(1.0f)));
  }
  const SharedMesh buoyRed = share(buoyMesh({0.85f, 0.15f, 0.12f}));
  const SharedMesh buoyGreen = share(buoyMesh({0.15f, 0.6f, 0.25f}));
  for (int i = 0; i < 60; ++i) {
    const float z = -60.0f + static_cast<float>(i / 2) * 5.0f;
    addStatic(place("Buoy", {i % 2 == 0 ? -22.0f : 22.0f, -0.2f, z}),
              i % 2 == 0 ? buoyRed : buoyGreen, lit(Vector3(1.0f)));
  }
  const SharedMesh crate = share(shapes::box(Vector3(1.4f), {0.62f, 0.48f, 0.3f, 1.0f}));
  for (int i = 0; i < 20; ++i) {
    addStatic(place("Crate", {-100.0f + static_cast<float>(i) * 9.0f, 2.7f, 117.0f},
                    static_cast<float>(i) * 17.0f),
              crate, lit(Vector3(1.0f)));
  }

  // What moves: the ferry with its wake, traffic, glowing rings, people on the quay.
  const SharedMesh ferry = share(ferryMesh({0.95f, 0.95f, 0.97f}, {0.98f, 0.98f, 0.95f}));
  GameObject& boat = place("Ferry", {0.0f, 0.0f, 0.0f});
  addMoving(boat, ferry, lit({0.2f, 0.45f, 0.85f}));
  boat.addComponent<Circling>(Vector3(0.0f, 0.0f, 30.0f), 30.0f, 6.0f, -1.2f);
  GameObject& stern = GameObject::create("Wake", &boat.transform());
  stern.transform().setLocalPosition({0.0f, 0.1f, -4.0f});
  stern.addComponent<TrailRenderer>();
  const SharedMesh ship = share(ferryMesh({0.85f, 0.3f, 0.2f}, {0.95f, 0.95f, 0.9f}));
  for (int i = 0; i < 6; ++i) {
    GameObject& o = place("Traffic", Vector3(0.0f));
    o.transform().setLocalScale(Vector3(1.8f));
    addMoving(o, ship, lit(Vector3(1.0f)));
    o.addComponent<Circling>(Vector3(0.0f, 0.0f, -20.0f), 60.0f + static_cast<float>(i) * 12.0f,
                             i % 2 == 0 ? 5.0f : -5.0f, static_cast<float>(i));
  }
  const SharedMesh ring = share(shapes::torus(3.0f, 0.35f, 32, 10, shapes::kWhite));
  Material glow = lit({1.0f, 0.8f, 0.15f});
  glow.emissive = {0.55f, 0.4f, 0.05f};
  for (int i = 0; i < 10; ++i) {
    GameObject& o = place("Ring", {std::sin(static_cast<float>(i)) * 15.0f, 3.0f,
                                   -40.0f + static_cast<float>(i) * 12.0f});
    addMoving(o, ring, glow);
    o.addComponent<Spinning>();
  }
  std::vector<SharedMesh> people;
  for (Vector3 shirt :
       {Vector3(0.9f, 0.3f, 0.25f), Vector3(0.25f, 0.5f, 0.9f), Vector3(0.95f, 0.8f, 0.2f)}) {
    people.push_back(share(passengerMesh(shirt)));
  }
  for (int i = 0; i < 60; ++i) {
    addMoving(place("Passenger", {-90.0f + static_cast<float>(i) * 3.0f, 2.0f,
                                  114.0f + static_cast<float>(i % 4)}),
              people[i % 3], lit(Vector3(1.0f)));
  }

  GameObject& eye = place("Main Camera", {-14.0f, 9.0f, -22.0f});
  eye.setTag("MainCamera");
  eye.transform().lookAt({2.0f, 1.0f, 30.0f});
  eye.addComponent<Camera>().farClipPlane = 900.0f;
  buildHud();
  return scene;
}

}  // namespace bench
