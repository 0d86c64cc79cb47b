// Assembling a level from its data.
#include "scenes/all_levels/level_prefab.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "level/CharacterAnimator.h"
#include "level/ParkAtDrop.h"
#include "level/ParkAtPickUp.h"
#include "level/PassengersInOut.h"
#include "level/PathGlowOn.h"
#include "level/StraightVehicle.h"
#include "level/Trig_LC.h"
#include "level/aishipstart.h"
#include "level/staranim.h"
#include "level/waypointscript.h"
#include "platform/physics/rigidbody.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/environment_art.h"
#include "scenes/all_levels/figure_art.h"
#include "scenes/all_levels/guide_art.h"
#include "scenes/all_levels/harbour_art.h"
#include "scenes/all_levels/object_parts.h"
#include "scenes/all_levels/pier_art.h"
#include "scenes/all_levels/ship_art.h"
#include "widgets/layers.h"

namespace scenes {

namespace layers = widgets::layers;

namespace {

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

constexpr float kWallThickness = 20.0f;
constexpr float kWallHeight = 9.0f;
constexpr float kBorderHeight = 8.0f;
constexpr float kRingThickness = 2.0f;
constexpr float kTurnTriggerDepth = 2.0f;

std::string numbered(const char* name, std::size_t index) {
  return name + std::to_string(index + 1);
}

// Heading in degrees from `from` toward `to`, about the up axis (0 = +z, 90 = +x).
float headingOf(Vector3 from, Vector3 to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

// A body that contacts may touch but nothing moves but its own transform.
void addFixedBody(GameObject& object, float mass) {
  auto& body = object.addComponent<platform::Rigidbody>();
  body.setMass(mass);
  body.setUseGravity(false);
  body.setConstraints(platform::RigidbodyConstraints::FreezeAll);
  body.setIsKinematic(true);
}

std::vector<LandBlock> outerWalls(const LevelData& level) {
  const float y = level.waterLevel - 1.0f;
  const float width = level.boundsMax.x - level.boundsMin.x + 2.0f * kWallThickness;
  const float length = level.boundsMax.y - level.boundsMin.y;
  const float midX = 0.5f * (level.boundsMin.x + level.boundsMax.x);
  const float midZ = 0.5f * (level.boundsMin.y + level.boundsMax.y);
  const float half = 0.5f * kWallThickness;
  return {
      {{{midX, y, level.boundsMin.y - half}, {width, kWallHeight, kWallThickness}}, "quay"},
      {{{midX, y, level.boundsMax.y + half}, {width, kWallHeight, kWallThickness}}, "quay"},
      {{{level.boundsMin.x - half, y, midZ}, {kWallThickness, kWallHeight, length}}, "quay"},
      {{{level.boundsMax.x + half, y, midZ}, {kWallThickness, kWallHeight, length}}, "quay"},
  };
}

GameObject& buildBorder(Transform& parent, BoxData box, float waterLevel) {
  box.center.y = waterLevel + 0.4f;
  box.size.y = kBorderHeight;
  GameObject& border = makeBox("Border", &parent, box, true, layers::kIgnoreRaycast);
  border.setTag("Border");
  return border;
}

void buildHarbour(const LevelData& level, GameObject& root) {
  GameObject& geometry = makeNode("Level", &root.transform(), Vector3{0.0f});
  GameObject& water = makeNode("Water", &geometry.transform(),
                               {0.5f * (level.boundsMin.x + level.boundsMax.x), level.waterLevel,
                                0.5f * (level.boundsMin.y + level.boundsMax.y)});
  water.setLayer(layers::kWater);
  water.transform().setLocalScale(
      {level.boundsMax.x - level.boundsMin.x, 1.0f, level.boundsMax.y - level.boundsMin.y});
  attachEnvironment(level.weather, geometry, water);

  GameObject& borders = makeNode("Borders", &root.transform(), Vector3{0.0f});
  std::vector<LandBlock> land = outerWalls(level);
  land.insert(land.end(), level.land.begin(), level.land.end());
  for (std::size_t i = 0; i < land.size(); ++i) {
    const LandBlock& block = land[i];
    const bool wall = i < 4;
    const char* name = wall ? "Wall_" : block.kind == "island" ? "Island_" : "Mole_";
    GameObject& solid = makeBox(numbered(name, wall ? i : i - 4), &geometry.transform(), block.box,
                                false, layers::kGround);
    // The town lines the two long walls, beside the lanes.
    attachLandArt(solid, block, level, i == 2 || i == 3);
    BoxData strip = block.box;
    strip.size.x += 2.0f * level.borderMargin;
    strip.size.z += 2.0f * level.borderMargin;
    buildBorder(borders.transform(), strip, level.waterLevel);
  }
  for (const BoxData& shoal : level.borders) {
    attachShoalArt(buildBorder(borders.transform(), shoal, level.waterLevel), shoal,
                   level.waterLevel);
  }
}

void buildFigures(const std::vector<Vector3>& spots, Vector3 walkTo, const char* tag,
                  const char* name, Transform& parent, level::LevelState& state) {
  for (std::size_t i = 0; i < spots.size(); ++i) {
    GameObject& figure =
        makeNode(numbered(name, i), &parent, spots[i], {0.0f, headingOf(spots[i], walkTo), 0.0f});
    figure.setTag(tag);
    figure.setLayer(layers::kProps);
    figure.addComponent<level::CharacterAnimator>(state);
    attachFigureArt(figure, i, false);
  }
}

void buildPier(const PierData& pier, bool pickup, float waterLevel, GameObject& root,
               level::LevelState& state) {
  const char* prefix = pickup ? "Pickup" : "Drop";
  GameObject& deck =
      makeBox(fmt::format("{}Pier", prefix), &root.transform(), pier.deck, false, layers::kDefault);
  deck.setTag(pickup ? "PICKUP" : "DROP");
  GameObject& area = makeBox(fmt::format("{}Area", prefix), &root.transform(), pier.dock, true,
                             layers::kIgnoreRaycast);
  attachPierArt(deck, area, pier, pickup, waterLevel);
  if (pickup) {
    area.addComponent<level::ParkAtPickUp>(state);
  } else {
    area.addComponent<level::ParkAtDrop>(state);
  }
  GameObject& figures =
      makeNode(fmt::format("{}Figures", prefix), &root.transform(), Vector3{0.0f});
  GameObject& walkTo = makeNode(pickup ? "PickInPos" : "DropPos", &root.transform(), pier.walkTo);
  walkTo.setTag(pickup ? "PickInPos" : "DropPos");
  if (pickup) {
    buildFigures(pier.passengers, pier.walkTo, "Passenger", "Passenger_", figures.transform(),
                 state);
  } else {
    buildFigures(pier.passengers, pier.walkTo, "DropChar", "DropChar_", figures.transform(), state);
  }
}

// Each ring hangs under a post at the waterline, so its local height is its height above water.
void buildRings(const LevelData& level, GameObject& root) {
  GameObject& rings = makeNode("Rings", &root.transform(), Vector3{0.0f});
  auto& glow = rings.addComponent<RingGlow>();
  for (std::size_t i = 0; i < level.rings.size(); ++i) {
    const RingData& ring = level.rings[i];
    GameObject& post =
        makeNode(numbered("RingPost_", i), &rings.transform(),
                 {ring.position.x, level.waterLevel, ring.position.z}, {0.0f, ring.yaw, 0.0f});
    GameObject& trigger = makeNode(numbered("Ring_", i), &post.transform(),
                                   {0.0f, ring.position.y - level.waterLevel, 0.0f});
    trigger.setTag("Ring");
    trigger.setLayer(layers::kRings);
    addBoxCollider(trigger, Vector3{0.0f}, {ring.diameter, ring.diameter, kRingThickness}, true);
    GameObject& model = makeNode("RingModel", &trigger.transform(), Vector3{0.0f});
    model.setLayer(layers::kRings);
    model.transform().setLocalScale({ring.diameter, ring.diameter, 1.0f});
    trigger.addComponent<level::staranim>().ring = model;
    glow.rings.push_back({trigger, &attachRingArt(model, ring.diameter)});
  }
}

void buildAiShip(const AiShipData& ship, std::size_t index, Transform& traffic,
                 level::LevelState& state) {
  const std::string name = numbered("AIShip_", index);
  GameObject& route = makeNode(name + "_Route", &traffic, Vector3{0.0f});
  std::vector<platform::Ref<GameObject>> waypoints;
  for (std::size_t i = 0; i < ship.route.size(); ++i) {
    const Vector3 at = ship.route[i].position;
    const Vector3 next = ship.route[i + 1 < ship.route.size() ? i + 1 : i].position;
    const Vector3 previous = ship.route[i > 0 ? i - 1 : 0].position;
    const float heading = i + 1 < ship.route.size() ? headingOf(at, next) : headingOf(previous, at);
    waypoints.emplace_back(makeNode(numbered("Waypoint_", i), &route.transform(), at,
                                    {0.0f, heading, ship.route[i].bank}));
  }
  const Vector3 start = ship.route.front().position;
  GameObject& hull =
      makeNode(name, &traffic, start, {0.0f, headingOf(start, ship.route[1].position), 0.0f});
  hull.setTag("AI_SHIP");
  hull.setLayer(layers::kTraffic);
  addFixedBody(hull, 50.0f * ship.size.x * ship.size.y * ship.size.z);
  // Hull from 1.5 below the waterline up; touching it and ramming it are told apart by the
  // trigger and the solid box.
  const Vector3 center{0.0f, 0.5f * ship.size.y - 1.5f, 0.0f};
  addBoxCollider(hull, center, ship.size, false);
  addBoxCollider(hull, center, ship.size, true);
  hull.addComponent<level::Trig_LC>(state);
  auto& sailing = hull.addComponent<level::waypointscript>();
  sailing.wayPoints = std::move(waypoints);
  sailing.Patrolspeed = ship.patrolSeconds;
  sailing.delayTime = ship.delaySeconds;
  sailing.isLoop = ship.loop;
  sailing.Maxloopcount = ship.maxLoops;
  GameObject& model = makeNode("Model", &hull.transform(), Vector3{0.0f});
  model.setLayer(layers::kTraffic);
  attachMesh(model, shipMesh(ship.kind, ship.size, ship.colour));
  sailing.Child = model;
  if (ship.radarRadius) {
    GameObject& radar = makeNode("RadarSphere", &hull.transform(), Vector3{0.0f});
    radar.transform().setLocalScale(Vector3{2.0f * *ship.radarRadius});
    radar.setActive(false);
    sailing.radarSphere = radar;
  }
  makeBox(name + "_WakeUp", &traffic, ship.wakeUp, true, layers::kIgnoreRaycast)
      .addComponent<level::aishipstart>()
      .ship = hull;
}

// The shuttle's own frame is pitched a quarter turn, so its box is given in that frame and its
// model is turned back upright.
void buildShuttle(const ShuttleData& shuttle, std::size_t index, Transform& traffic,
                  level::LevelState& state) {
  GameObject& lane = makeNode(numbered("ShuttleLane_", index), &traffic, shuttle.center,
                              {0.0f, shuttle.yaw, 0.0f});
  GameObject& start = makeNode("ShuttleStart", &lane.transform(), {0.0f, 0.0f, shuttle.ends});
  GameObject& end = makeNode("ShuttleEnd", &lane.transform(), {0.0f, 0.0f, -shuttle.ends});
  GameObject& boat =
      makeNode("Shuttle", &lane.transform(), {0.0f, 0.0f, shuttle.ends}, {270.0f, 0.0f, 0.0f});
  boat.setTag("AI_SHIP");
  boat.setLayer(layers::kTraffic);
  addFixedBody(boat, 50.0f * shuttle.size.x * shuttle.size.y * shuttle.size.z);
  const Vector3 pitched{shuttle.size.x, shuttle.size.z, shuttle.size.y};
  addBoxCollider(boat, Vector3{0.0f}, pitched, false);
  addBoxCollider(boat, Vector3{0.0f}, pitched, true);
  boat.addComponent<level::Trig_LC>(state);
  auto& glide = boat.addComponent<level::StraightVehicle>();
  glide.initialPosition = start;
  glide.finalPosition = end;
  GameObject& model = makeNode("Model", &boat.transform(), Vector3{0.0f}, {90.0f, 0.0f, 0.0f});
  model.setLayer(layers::kTraffic);
  attachMesh(model, shipMesh("shuttle", shuttle.size, shuttle.colour));
  const Vector3 gate{shuttle.size.x + 6.0f, kBorderHeight, kTurnTriggerDepth};
  makeBox("Wp1", &lane.transform(), {{0.0f, 0.0f, shuttle.turnAt}, gate}, true,
          layers::kIgnoreRaycast)
      .setTag("Wp1");
  makeBox("Wp2", &lane.transform(), {{0.0f, 0.0f, -shuttle.turnAt}, gate}, true,
          layers::kIgnoreRaycast)
      .setTag("Wp2");
}

void buildTraffic(const LevelData& level, GameObject& root, level::LevelState& state) {
  GameObject& traffic = makeNode("Traffic", &root.transform(), Vector3{0.0f});
  for (std::size_t i = 0; i < level.aiShips.size(); ++i)
    buildAiShip(level.aiShips[i], i, traffic.transform(), state);
  for (std::size_t i = 0; i < level.shuttles.size(); ++i) {
    buildShuttle(level.shuttles[i], i, traffic.transform(), state);
  }
}

void buildGuidePath(const LevelData& level, GameObject& root, level::LevelState& state) {
  if (level.guidePath.empty()) return;
  GameObject& path = makeNode("GuidePath", &root.transform(), Vector3{0.0f});
  path.addComponent<level::PathGlowOn>(state);
  for (std::size_t i = 0; i < level.guidePath.size(); ++i) {
    GameObject& segment = makeBox(numbered("Path", i), &path.transform(), level.guidePath[i], true,
                                  layers::kIgnoreRaycast);
    segment.setTag("Path");
    attachPathArt(segment, level.guidePath[i], level.waterLevel);
  }
}

GameObject& buildLevel(const LevelData& level, level::LevelState& state) {
  GameObject& root = GameObject::create(fmt::format("Level_{:02}", level.number));
  buildHarbour(level, root);
  buildPier(level.pickup, true, level.waterLevel, root, state);
  buildPier(level.drop, false, level.waterLevel, root, state);
  makeNode("Target", &root.transform(), level.target).setTag("Target");
  buildRings(level, root);
  buildTraffic(level, root, state);
  buildGuidePath(level, root, state);
  root.addComponent<level::PassengersInOut>(state);
  return root;
}

}  // namespace

platform::Prefab makeLevelPrefab(const LevelData& level, level::LevelState& state) {
  return platform::Prefab(fmt::format("Level_{:02}", level.number),
                          [level, &state]() -> GameObject& { return buildLevel(level, state); });
}

}  // namespace scenes
