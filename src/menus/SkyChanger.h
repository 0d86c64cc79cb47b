// The level scene's sky theme, chosen with the level: 1 clear, 2 dusk, 3 overcast.
#pragma once

namespace menus {

class SkyChanger {
 public:
  int world = 1;
};

}  // namespace menus
