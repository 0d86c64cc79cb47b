// Handing the shown frame to the display: a desktop window has it at the swap; a browser page
// shows it only once the game gives the browser its turn.
#pragma once

namespace platform {

// Returns when the display is ready for the next frame.
void yieldToDisplay();

}  // namespace platform
