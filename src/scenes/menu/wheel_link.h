// Connects the fortune wheel to the run's rewards session: the server draws each turn.
#pragma once

#include "menus/wheel/GameController.h"

namespace scenes {

// Turns go to the signed-in session's server; without one the wheel turns offline. A claimed
// sats prize refreshes the session's balance.
void connectWheel(menus::FortuneWheel::GameController& wheel);

}  // namespace scenes
