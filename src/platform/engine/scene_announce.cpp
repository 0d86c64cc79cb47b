// A desktop program tells no one: its report and logs name the scenes.
#include "platform/engine/scene_announce.h"

namespace platform {

void announceScene(std::string_view) {}

}  // namespace platform
