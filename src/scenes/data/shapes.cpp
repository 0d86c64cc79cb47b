// Reading boxes and poses.
#include "scenes/data/shapes.h"

namespace scenes {

using widgets::JsonReader;

BoxData readBox(const JsonReader& box) {
  BoxData out;
  out.center = box["center"].vec3();
  out.size = box["size"].size3();
  if (auto yaw = box.optional("yaw")) out.yaw = yaw->number(-360.0f, 360.0f);
  return out;
}

PoseData readPose(const JsonReader& pose) {
  PoseData out;
  out.position = pose["position"].vec3();
  if (auto euler = pose.optional("euler")) out.euler = euler->vec3();
  if (auto scale = pose.optional("scale")) out.scale = scale->vec3();
  return out;
}

}  // namespace scenes
