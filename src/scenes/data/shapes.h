// Boxes and poses as level and boat files give them.
#pragma once

#include "platform/engine/math.h"
#include "widgets/json_reader.h"

namespace scenes {

// A box: its centre, full edge lengths and a turn about the up axis in degrees.
struct BoxData {
  platform::Vector3 center{0.0f};
  platform::Vector3 size{1.0f};
  float yaw = 0.0f;
};

// A local pose: position, Euler angles in degrees, scale.
struct PoseData {
  platform::Vector3 position{0.0f};
  platform::Vector3 euler{0.0f};
  platform::Vector3 scale{1.0f};
};

// {"center": [x, y, z], "size": [x, y, z], "yaw": degrees (optional)}
BoxData readBox(const widgets::JsonReader& box);
// {"position": [x, y, z], "euler": [x, y, z] (optional), "scale": [x, y, z] (optional)}
PoseData readPose(const widgets::JsonReader& pose);

}  // namespace scenes
