// Reading and checking a level file.
#include "scenes/data/level_data.h"

#include <fmt/format.h>

namespace scenes {

using widgets::JsonReader;

namespace {

Weather readWeather(const JsonReader& weather) {
  Weather out;
  out.effect = weather["effect"].oneOf({"none", "rain", "snow"});
  out.sky = weather["sky"].colour();
  out.fog = weather["fog"].colour();
  out.water = weather["water"].colour();
  out.light = weather["light"].colour();
  out.fogDensity = weather["fogDensity"].number(0.0f, 1.0f);
  return out;
}

PierData readPier(const JsonReader& pier) {
  PierData out;
  out.deck = readBox(pier["deck"]);
  out.dock = readBox(pier["dock"]);
  for (const JsonReader& figure : pier["passengers"].items())
    out.passengers.push_back(figure.vec3());
  out.walkTo = pier["walkTo"].vec3();
  return out;
}

AiShipData readAiShip(const JsonReader& ship) {
  AiShipData out;
  out.kind = ship["kind"].string();
  out.size = ship["size"].size3();
  out.colour = ship["colour"].colour();
  for (const JsonReader& point : ship["route"].items(2)) {
    out.route.push_back({point["position"].vec3(), point["bank"].number(0.0f, 360.0f)});
  }
  out.patrolSeconds = ship["patrolSeconds"].positive();
  out.delaySeconds = ship["delaySeconds"].number(0.0f, 3600.0f);
  out.loop = ship["loop"].boolean();
  if (out.loop) out.maxLoops = ship["maxLoops"].integer(0, 100000);
  if (auto radar = ship.optional("radarRadius")) out.radarRadius = radar->positive();
  out.wakeUp = readBox(ship["wakeUp"]);
  return out;
}

ShuttleData readShuttle(const JsonReader& shuttle) {
  ShuttleData out;
  out.center = shuttle["center"].vec3();
  out.yaw = shuttle["yaw"].number(-360.0f, 360.0f);
  out.ends = shuttle["ends"].positive();
  out.turnAt = shuttle["turnAt"].positive();
  // The shuttle eases toward an end and never reaches it, so it must meet a turn-back point first.
  if (out.turnAt >= out.ends) shuttle["turnAt"].fail("should be nearer the centre than the ends");
  out.size = shuttle["size"].size3();
  out.colour = shuttle["colour"].colour();
  return out;
}

}  // namespace

LevelData readLevel(const JsonReader& level, int expectedNumber) {
  LevelData out;
  out.number = level["number"].integer(1, kLevelCount);
  if (out.number != expectedNumber) {
    level["number"].fail(
        fmt::format("is {}, but the file is level {}", out.number, expectedNumber));
  }
  out.name = level["name"].string();
  out.weather = readWeather(level["weather"]);
  out.waterLevel = level["water"]["level"].number();
  const JsonReader bounds = level["bounds"];
  out.boundsMin = bounds["min"].vec2();
  out.boundsMax = bounds["max"].vec2();
  if (out.boundsMax.x <= out.boundsMin.x || out.boundsMax.y <= out.boundsMin.y) {
    bounds.fail("max should lie beyond min on both axes");
  }
  out.borderMargin = level["borderMargin"].number(0.0f, 100.0f);
  for (const JsonReader& block : level["land"].items()) {
    out.land.push_back({readBox(block), block["kind"].oneOf({"breakwater", "quay", "island"})});
  }
  if (auto borders = level.optional("borders")) {
    for (const JsonReader& border : borders->items()) out.borders.push_back(readBox(border));
  }
  out.pickup = readPier(level["pickup"]);
  out.drop = readPier(level["drop"]);
  out.target = level["target"].vec3();
  for (const JsonReader& ring : level["rings"].items(1)) {
    out.rings.push_back({ring["position"].vec3(), ring["yaw"].number(-360.0f, 360.0f),
                         ring["diameter"].positive()});
  }
  for (const JsonReader& ship : level["aiShips"].items()) out.aiShips.push_back(readAiShip(ship));
  if (auto shuttles = level.optional("shuttles")) {
    for (const JsonReader& shuttle : shuttles->items())
      out.shuttles.push_back(readShuttle(shuttle));
  }
  if (auto path = level.optional("guidePath")) {
    const auto segments = path->items();
    if (segments.size() > kMaxGuideSegments) {
      path->fail(fmt::format("holds {} segments, at most {}", segments.size(), kMaxGuideSegments));
    }
    for (const JsonReader& segment : segments) out.guidePath.push_back(readBox(segment));
  }
  return out;
}

}  // namespace scenes
