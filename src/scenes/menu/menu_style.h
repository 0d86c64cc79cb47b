// Colours, type sizes and anchor points shared by the menu, start and loading screens.
#pragma once

#include "platform/engine/math.h"

namespace scenes::menu_style {

inline const platform::Vector4 kNight{0.05f, 0.11f, 0.20f, 1.0f};
inline const platform::Vector4 kShade{0.02f, 0.06f, 0.12f, 0.72f};
inline const platform::Vector4 kCard{0.07f, 0.16f, 0.27f, 0.92f};
inline const platform::Vector4 kGold{1.0f, 0.77f, 0.18f, 1.0f};
inline const platform::Vector4 kGreen{0.23f, 0.72f, 0.36f, 1.0f};
inline const platform::Vector4 kBlue{0.18f, 0.49f, 0.86f, 1.0f};
inline const platform::Vector4 kRed{0.86f, 0.27f, 0.24f, 1.0f};
inline const platform::Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const platform::Vector4 kPale{0.78f, 0.86f, 0.94f, 1.0f};
inline const platform::Vector4 kLocked{0.03f, 0.05f, 0.09f, 0.78f};
inline const platform::Vector4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float kHeadline = 84.0f;
inline constexpr float kTitle = 54.0f;
inline constexpr float kBody = 36.0f;
inline constexpr float kSmall = 28.0f;

inline const platform::Vector2 kBottomLeft{0.0f, 0.0f};
inline const platform::Vector2 kBottom{0.5f, 0.0f};
inline const platform::Vector2 kBottomRight{1.0f, 0.0f};
inline const platform::Vector2 kLeft{0.0f, 0.5f};
inline const platform::Vector2 kCentre{0.5f, 0.5f};
inline const platform::Vector2 kRight{1.0f, 0.5f};
inline const platform::Vector2 kTopLeft{0.0f, 1.0f};
inline const platform::Vector2 kTop{0.5f, 1.0f};
inline const platform::Vector2 kTopRight{1.0f, 1.0f};

}  // namespace scenes::menu_style
