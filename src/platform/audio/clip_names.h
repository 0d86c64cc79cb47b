// Names of the synthesised audio clips, as audio sources and one-shots refer to them.
#pragma once

namespace platform::clips {

inline constexpr char kButton[] = "BUTTON";  // the click of every button
inline constexpr char kEngineHum[] = "EngineHum";
inline constexpr char kLevelMusic[] = "LevelMusic";
inline constexpr char kMenuMusic[] = "MenuMusic";
inline constexpr char kWinJingle[] = "WinJingle";
inline constexpr char kFailJingle[] = "FailJingle";
inline constexpr char kStar[] = "Star";
inline constexpr char kDoor[] = "Door";
inline constexpr char kDocking[] = "Docking";
inline constexpr char kCrash[] = "Crash";
inline constexpr char kSwipe[] = "Swipe";  // paging through level and ship lists

}  // namespace platform::clips
