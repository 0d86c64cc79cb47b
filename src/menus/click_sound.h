// The buttons' click sound.
#pragma once

namespace menus {

// Plays the clip "BUTTON" once at the main camera, or at the origin when there is none.
void PlayClickSound();

}  // namespace menus
