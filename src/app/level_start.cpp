// The hand-off of a direct level start.
#include "app/level_start.h"

#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"

namespace app {

void startInLevel(const LaunchOptions& options) {
  state::StaticVariables::my_levelSelected = options.level;
  state::StaticVariables::my_shipSelected = options.ship;
  if (!platform::PlayerPrefs::HasKey(state::StaticVariables::prefs_Lvls)) {
    platform::PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, 1);
  }
}

}  // namespace app
