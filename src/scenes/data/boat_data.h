// The ten boats: names, prices, drive figures and everything a boat template is made of.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "scenes/data/shapes.h"
#include "widgets/json_reader.h"

namespace scenes {

inline constexpr int kBoatCount = 10;

// Anchors of the level cameras and the rear view, found on the boat by these names.
inline constexpr std::array<std::string_view, 7> kCameraAnchors{
    "BackCamera", "CamPos", "CubeCamera", "FrontCam", "PLAYER", "DoorCamera", "CameraBackView"};

// Settings of the level's two camera controllers when they follow this boat.
struct CameraSettings {
  float swipeDistance = 20.0f;  // behind the boat
  float swipeHeight = 6.0f;     // above it, kept within [2, 10] by the swipe camera
  float swipeRotationDamping = 3.0f;
  float swipeHeightDamping = 2.0f;
  float followHeightDamping = 2.0f;
  float followRotationDamping = 3.0f;
  float followAngle = 0.0f;  // degrees taken off the boat's yaw
};

struct NamedPose {
  std::string name;
  PoseData pose;
};

// What kind of boat it is drawn as: each has its own silhouette.
enum class BoatKind {
  Launch,
  WaterTaxi,
  WaterBus,
  PaddleSteamer,
  TugFerry,
  DoubleEnded,
  Catamaran,
  LandingCraft,
  MotorSailer,
  Cruiser,
};

// How the boat looks; read by the renderer.
struct BoatLook {
  BoatKind kind = BoatKind::Launch;
  platform::Vector3 hull{1.0f}, trim{1.0f}, deck{1.0f}, cabin{1.0f}, roof{1.0f};
  std::string bow;           // "round" or "pointed"
  float cabinLength = 0.4f;  // share of the hull's length
  float cabinHeight = 1.5f;
  bool mast = false;
  int funnels = 0;
};

struct BoatData {
  int number = 0;  // 1 to 10
  std::string name;
  int price = 0;                  // coins
  int videosToUnlock = 0;         // rewarded videos that would unlock it
  float maxMovementSpeed = 0.0f;  // world units per second at speed value 1
  float maxTurningSpeed = 0.0f;   // degrees per second at steering 1
  bool controlledByInput = true;

  // In the boat's frame: +z ahead, +y up, origin on the waterline amidships.
  platform::Vector3 hullSize{1.0f};
  BoxData hullCollider;
  float mass = 1.0f;  // kilograms
  float drag = 0.0f;

  BoxData shipFront, shipBack;     // docking sensors
  BoxData bowBorder, sternBorder;  // border sensors
  std::vector<platform::Vector3> groundProbes;
  std::uint32_t groundMask = 0;

  float bobbleSpeed = 0.02f;
  platform::Vector3 doorMount{0.0f};     // parent of the door frame and the door panel
  PoseData doorSetup, doorScale;         // closed poses, relative to the mount
  std::vector<platform::Vector3> seats;  // seated passengers
  platform::Vector3 driver{0.0f};

  std::vector<NamedPose> cameraAnchors;  // one per kCameraAnchors name, in that order
  CameraSettings cameraSettings;
  platform::Vector3 arrow{0.0f};  // the guide arrow, above the boat
  platform::Vector3 trailPosition{0.0f};
  float trailWidth = 1.0f;
  float trailSeconds = 1.0f;

  BoatLook look;
};

BoatData readBoat(const widgets::JsonReader& boat);
// The file's "boats": exactly ten, numbered 1 to 10 in order.
std::vector<BoatData> readBoats(const widgets::JsonReader& file);

}  // namespace scenes
