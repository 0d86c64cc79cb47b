// The "Loading" scene: the loading screen's bar, label and the script that runs them.
#pragma once

namespace scenes {

inline constexpr const char* kLoadingScene = "Loading";
// Object names of the bar's fill and the percentage label.
inline constexpr const char* kLoadingBarFill = "ProgressBar";
inline constexpr const char* kLoadingLabel = "LoadingText";

void buildLoading();

}  // namespace scenes
