// The level scene's fact page, shown after a won level on the way to ship selection.
#pragma once

#include "platform/engine/game_object.h"

namespace menus {

// Object name of the page's button that goes on to ship selection.
inline constexpr const char* kFactContinueButton = "FactContinueButton";

// Builds the page hidden on `canvas`; showing it draws a fact.
platform::GameObject& buildFactPage(platform::GameObject& canvas);

}  // namespace menus
