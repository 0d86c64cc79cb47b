// Starting the game straight in a level, as the level selection would have handed it over.
#pragma once

#include "app/launch_options.h"

namespace app {

// Hands the chosen level and ship to the level scene. The skipped level selection would have
// stored its first-run count of unlocked levels; without it a first win would unlock nothing.
void startInLevel(const LaunchOptions& options);

}  // namespace app
