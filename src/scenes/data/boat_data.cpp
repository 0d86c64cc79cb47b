// Reading and checking the boats file.
#include "scenes/data/boat_data.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <utility>
#include <vector>

#include "widgets/layers.h"

namespace scenes {

using widgets::JsonReader;
using widgets::layerNamed;

namespace {

std::uint32_t readMask(const JsonReader& names) {
  std::uint32_t mask = 0;
  for (const JsonReader& name : names.items(1)) {
    const auto layer = layerNamed(name.string());
    if (!layer) name.fail(fmt::format("names no layer: \"{}\"", name.string()));
    mask |= 1u << *layer;
  }
  return mask;
}

BoatKind readKind(const JsonReader& kind) {
  static constexpr std::pair<std::string_view, BoatKind> kKinds[] = {
      {"launch", BoatKind::Launch},
      {"water taxi", BoatKind::WaterTaxi},
      {"water bus", BoatKind::WaterBus},
      {"paddle steamer", BoatKind::PaddleSteamer},
      {"tug ferry", BoatKind::TugFerry},
      {"double-ended ferry", BoatKind::DoubleEnded},
      {"catamaran", BoatKind::Catamaran},
      {"landing craft", BoatKind::LandingCraft},
      {"motor sailer", BoatKind::MotorSailer},
      {"cruiser", BoatKind::Cruiser},
  };
  const std::string name = kind.string();
  for (const auto& [text, value] : kKinds) {
    if (text == name) return value;
  }
  std::vector<std::string_view> names;
  for (const auto& entry : kKinds) names.push_back(entry.first);
  kind.fail(fmt::format("is \"{}\", should be one of: {}", name, fmt::join(names, ", ")));
}

BoatLook readLook(const JsonReader& look) {
  BoatLook out;
  out.kind = readKind(look["kind"]);
  out.hull = look["hull"].colour();
  out.trim = look["trim"].colour();
  out.deck = look["deck"].colour();
  out.cabin = look["cabin"].colour();
  out.roof = look["roof"].colour();
  out.bow = look["bow"].oneOf({"round", "pointed"});
  out.cabinLength = look["cabinLength"].number(0.1f, 0.9f);
  out.cabinHeight = look["cabinHeight"].positive();
  out.mast = look["mast"].boolean();
  out.funnels = look["funnels"].integer(0, 4);
  return out;
}

}  // namespace

BoatData readBoat(const JsonReader& boat) {
  BoatData out;
  out.number = boat["number"].integer(1, kBoatCount);
  out.name = boat["name"].string();
  if (out.name.empty()) boat["name"].fail("should not be empty");
  out.price = boat["price"].integer(0, 100'000'000);
  out.videosToUnlock = boat["videosToUnlock"].integer(0, 1000);
  out.maxMovementSpeed = boat["maxMovementSpeed"].positive();
  out.maxTurningSpeed = boat["maxTurningSpeed"].positive();
  out.controlledByInput = boat["controlledByInput"].boolean();

  const JsonReader hull = boat["hull"];
  out.hullSize = hull["size"].size3();
  out.hullCollider = readBox(hull["collider"]);
  out.mass = hull["mass"].positive();
  out.drag = hull["drag"].number(0.0f, 100.0f);

  const JsonReader sensors = boat["sensors"];
  out.shipFront = readBox(sensors["ShipFront"]);
  out.shipBack = readBox(sensors["ShipBack"]);
  out.bowBorder = readBox(sensors["bowBorder"]);
  out.sternBorder = readBox(sensors["sternBorder"]);

  const JsonReader probes = boat["groundProbes"];
  for (const JsonReader& point : probes["points"].items()) out.groundProbes.push_back(point.vec3());
  out.groundMask = readMask(probes["mask"]);

  out.bobbleSpeed = boat["bobble"]["speed"].number(0.0f, 10.0f);
  const JsonReader door = boat["door"];
  out.doorMount = door["mount"].vec3();
  out.doorSetup = readPose(door["DoorSetup"]);
  out.doorScale = readPose(door["DoorScale"]);
  for (const JsonReader& seat : boat["seats"].items()) out.seats.push_back(seat.vec3());
  out.driver = boat["driver"].vec3();

  const JsonReader cameras = boat["cameras"];
  for (std::string_view name : kCameraAnchors) {
    out.cameraAnchors.push_back({std::string(name), readPose(cameras[name])});
  }
  const JsonReader settings = boat["cameraSettings"];
  const JsonReader swipe = settings["swipe"];
  out.cameraSettings.swipeDistance = swipe["distance"].positive();
  out.cameraSettings.swipeHeight = swipe["height"].number(2.0f, 10.0f);
  out.cameraSettings.swipeRotationDamping = swipe["rotationDamping"].number(0.0f, 100.0f);
  out.cameraSettings.swipeHeightDamping = swipe["heightDamping"].number(0.0f, 100.0f);
  const JsonReader follow = settings["follow"];
  out.cameraSettings.followHeightDamping = follow["heightDamping"].number(0.0f, 100.0f);
  out.cameraSettings.followRotationDamping = follow["rotationDamping"].number(0.0f, 100.0f);
  out.cameraSettings.followAngle = follow["angle"].number(-360.0f, 360.0f);
  out.arrow = boat["arrow"].vec3();
  const JsonReader trail = boat["trail"];
  out.trailPosition = trail["position"].vec3();
  out.trailWidth = trail["width"].positive();
  out.trailSeconds = trail["seconds"].positive();
  out.look = readLook(boat["look"]);
  return out;
}

std::vector<BoatData> readBoats(const JsonReader& file) {
  const std::vector<JsonReader> entries = file["boats"].items();
  if (entries.size() != kBoatCount) {
    file["boats"].fail(fmt::format("holds {} boats, should hold {}", entries.size(), kBoatCount));
  }
  std::vector<BoatData> boats;
  for (const JsonReader& entry : entries) {
    BoatData boat = readBoat(entry);
    const int expected = static_cast<int>(boats.size()) + 1;
    if (boat.number != expected) {
      entry["number"].fail(
          fmt::format("is {}, should be {}: boats are listed in order", boat.number, expected));
    }
    boats.push_back(std::move(boat));
  }
  return boats;
}

}  // namespace scenes
