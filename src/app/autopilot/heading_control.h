// Heading arithmetic and the steering-button choice that turns the boat onto a bearing.
#pragma once

#include "platform/engine/math.h"

namespace app {

enum class SteerSide { None, Left, Right };

// Degrees wrapped into (-180, 180].
float wrapDegrees(float degrees);

// Compass heading of a direction on the water, in degrees: 0 along +z, 90 along +x.
float headingOf(platform::Vector3 direction);

// The button to hold for a bearing `errorDegrees` to the right of the bow while the boat
// turns right at `yawRate` degrees per second. The steering keeps turning the boat for a
// while after a release, so the error is judged where that turn would leave it.
SteerSide steerToward(float errorDegrees, float yawRate);

}  // namespace app
