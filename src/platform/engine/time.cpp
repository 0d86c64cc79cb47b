// The static face of the current world's clock.
#include "platform/engine/time.h"

#include "platform/engine/world.h"

namespace platform {

// Forwards every call to whichever world is current at that moment and keeps no state of its own,
// so two readings taken on either side of a change of world come from different clocks.
float Time::deltaTime() { return World::current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
float Time::timeScale() { return World::current().timeScale(); }
void Time::setTimeScale(float scale) { World::current().setTimeScale(scale); }
double Time::time() { return World::current().time(); }
double Time::unscaledTime() { return World::current().unscaledTime(); }
double Time::timeSinceLevelLoad() { return World::current().timeSinceLevelLoad(); }
std::uint64_t Time::frameCount() { return World::current().frameCount(); }

}  // namespace platform
