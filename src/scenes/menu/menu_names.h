// Object names of the menu scene's controls, as a script or a test presses them.
#pragma once

namespace scenes::menu_names {

inline constexpr const char* kContinue = "ContinueButton";
inline constexpr const char* kPlay = "PlayButton";
inline constexpr const char* kSettings = "SettingsButton";
inline constexpr const char* kMoreGames = "MoreGamesButton";
inline constexpr const char* kExit = "ExitButton";
inline constexpr const char* kExitYes = "ExitYesButton";
inline constexpr const char* kExitNo = "ExitNoButton";
inline constexpr const char* kFreeCoins = "FreeCoinsButton";
inline constexpr const char* kGiftBoxes = "GiftBoxButton";
inline constexpr const char* kWheel = "WheelButton";
inline constexpr const char* kEditName = "EditNameButton";
inline constexpr const char* kSound = "SoundButton";
inline constexpr const char* kSoundAlt = "SoundSwitchButton";
inline constexpr const char* kSettingsBack = "SettingsBackButton";
inline constexpr const char* kMusicVolume = "MusicVolumeSlider";
inline constexpr const char* kEffectsVolume = "EffectsVolumeSlider";
inline constexpr const char* kFullscreen = "FullscreenButton";
inline constexpr const char* kQuality = "GraphicsQualityButton";
inline constexpr const char* kModeCareer = "CareerModeButton";
inline constexpr const char* kModeBack = "ModeBackButton";
inline constexpr const char* kHarbour = "HarbourButton";
inline constexpr const char* kEnvironmentBack = "EnvironmentBackButton";
inline constexpr const char* kPrevPage = "PrevPageButton";
inline constexpr const char* kNextPage = "NextPageButton";
inline constexpr const char* kPlayLevel = "PlayLevelButton";
inline constexpr const char* kLevelsBack = "LevelsBackButton";
// Level buttons are "Level1" to "Level20".
inline constexpr const char* kLevelPrefix = "Level";

}  // namespace scenes::menu_names
