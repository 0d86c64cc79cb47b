// Assembling a boat from its data.
#include "scenes/all_levels/boat_prefab.h"

#include <string>

#include "level/ArrowLookAt.h"
#include "level/BackBorderCheck.h"
#include "level/CharacterAnimator.h"
#include "level/CharsDisplay.h"
#include "level/FrontBorderCheck.h"
#include "level/GameShip.h"
#include "level/Path_Follow.h"
#include "level/ShipBobble.h"
#include "level/ShipController.h"
#include "level/ShipResponse.h"
#include "level/ShipTrail.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "presentation/rear_view.h"
#include "scenes/all_levels/boat_art.h"
#include "scenes/all_levels/figure_art.h"
#include "scenes/all_levels/guide_art.h"
#include "scenes/all_levels/object_parts.h"
#include "widgets/layers.h"

namespace scenes {

namespace layers = widgets::layers;

namespace {

using platform::GameObject;

// Left where a ring was collected, for half a second.
platform::Prefab ringSparkle() {
  return platform::Prefab("Yellow_Stars", []() -> GameObject& {
    GameObject& sparkle = GameObject::create("Yellow_Stars");
    sparkle.setLayer(layers::kProps);
    auto& burst =
        sparkle.addComponent<platform::ParticleSystem>(platform::ParticleSystem::Kind::Sparks);
    burst.color = {1.0f, 0.85f, 0.25f, 1.0f};
    return sparkle;
  });
}

// The door rides on the rocking model, so the frame and panel keep their place on the hull.
void buildDoor(const BoatData& boat, GameObject& bobble, GameObject& model) {
  GameObject& mount = makeNode("DoorMount", &bobble.transform(), boat.doorMount);
  GameObject& frame = makeNode("DoorSetup", &mount.transform(), boat.doorSetup);
  frame.setTag("Door");
  GameObject& panel = makeNode("DoorScale", &mount.transform(), boat.doorScale);
  attachBoatArt(boat, model, frame, panel);
  // The panel shows only while the door is open.
  panel.setActive(false);
}

GameObject& buildModel(const BoatData& boat, GameObject& root, level::LevelState& state) {
  GameObject& bobble = makeNode("Bobble", &root.transform(), platform::Vector3{0.0f});
  bobble.addComponent<level::ShipBobble>().speed = boat.bobbleSpeed;
  GameObject& model = makeNode("Model", &bobble.transform(), platform::Vector3{0.0f});
  model.setLayer(layers::kVehicle);
  buildDoor(boat, bobble, model);
  for (std::size_t i = 0; i < boat.seats.size(); ++i) {
    GameObject& seat =
        makeNode("Seated_" + std::to_string(i + 1), &bobble.transform(), boat.seats[i]);
    seat.setTag("BoatChar");
    seat.setLayer(layers::kProps);
    seat.addComponent<level::CharacterAnimator>(state);
    attachFigureArt(seat, i + 1, true);
  }
  GameObject& driver = makeNode("Driver", &bobble.transform(), boat.driver);
  driver.setLayer(layers::kProps);
  attachFigureArt(driver, 0, true);
  return driver;
}

void buildSensors(const BoatData& boat, GameObject& root, level::LevelState& state) {
  // Docking areas know the two docking sensors by these names.
  makeBox("ShipFront", &root.transform(), boat.shipFront, true, layers::kVehicle);
  makeBox("ShipBack", &root.transform(), boat.shipBack, true, layers::kVehicle);
  makeBox("BowBorderSensor", &root.transform(), boat.bowBorder, true, layers::kVehicle)
      .addComponent<level::FrontBorderCheck>(state);
  makeBox("SternBorderSensor", &root.transform(), boat.sternBorder, true, layers::kVehicle)
      .addComponent<level::BackBorderCheck>(state);
}

void buildDrive(const BoatData& boat, GameObject& root, level::LevelState& state) {
  auto& stats = root.addComponent<level::GameShip>();
  stats.maxMovementSpeed = boat.maxMovementSpeed;
  stats.maxTurningSpeed = boat.maxTurningSpeed;
  auto& drive = root.addComponent<level::ShipController>(state);
  drive.controlledByInput = boat.controlledByInput;
  drive.raycastMask = boat.groundMask;
  drive.mTrans = &root.transform();
  drive.mStats = &stats;
  for (std::size_t i = 0; i < boat.groundProbes.size(); ++i) {
    drive.raycastPoints.emplace_back(
        makeNode("Probe_" + std::to_string(i + 1), &root.transform(), boat.groundProbes[i]));
  }
  GameObject& wake = makeNode("Trail", &root.transform(), boat.trailPosition);
  auto& ribbon = wake.addComponent<platform::TrailRenderer>();
  ribbon.startWidth = boat.trailWidth;
  ribbon.endWidth = 1.8f * boat.trailWidth;
  ribbon.color = {0.82f, 0.9f, 0.93f};
  ribbon.time = boat.trailSeconds;
  auto& trail = wake.addComponent<level::ShipTrail>();
  trail.control = &drive;
  trail.mTrail = &ribbon;
}

GameObject& buildBoat(const BoatData& boat, level::LevelState& state) {
  GameObject& root = GameObject::create(boat.name);
  root.setTag("Vehicle");
  root.setLayer(layers::kVehicle);
  // The drive model moves the boat by its transform; the body only takes part in contacts, so
  // nothing may push or drop it.
  auto& body = root.addComponent<platform::Rigidbody>();
  body.setMass(boat.mass);
  body.setDrag(boat.drag);
  body.setUseGravity(false);
  body.setConstraints(platform::RigidbodyConstraints::FreezeAll);
  addBoxCollider(root, boat.hullCollider.center, boat.hullCollider.size, false);
  buildDrive(boat, root, state);
  buildSensors(boat, root, state);
  GameObject& driver = buildModel(boat, root, state);
  root.addComponent<level::CharsDisplay>(state).Driver = &driver;
  for (const NamedPose& anchor : boat.cameraAnchors) {
    GameObject& node = makeNode(anchor.name, &root.transform(), anchor.pose);
    if (anchor.name == "CameraBackView") presentation::attachRearViewCamera(node);
  }
  GameObject& arrow = makeNode("Arrow", &root.transform(), boat.arrow);
  arrow.addComponent<level::ArrowLookAt>();
  attachArrowArt(arrow);
  // Finds the door and "Bobble" on the boat by name.
  root.addComponent<level::ShipResponse>(state).Yellow_Stars = ringSparkle();
  root.addComponent<level::Path_Follow>(state);
  return root;
}

}  // namespace

platform::Prefab makeBoatPrefab(const BoatData& boat, level::LevelState& state) {
  return platform::Prefab(boat.name,
                          [boat, &state]() -> GameObject& { return buildBoat(boat, state); });
}

}  // namespace scenes
