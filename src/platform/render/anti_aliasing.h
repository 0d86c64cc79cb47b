// How many samples a pixel gets, from the player's choice and what the GL renderer is.
#pragma once

#include <string_view>

namespace platform {

// Mesa's llvmpipe and softpipe and Google's SwiftShader draw on the CPU.
bool isSoftwareRenderer(std::string_view glRenderer);

// Samples for `requested` (a QualitySettings::antiAliasing value) on `glRenderer`, which can draw
// at most `maxSamples`; 0 means no anti-aliasing. Automatic is 4 on a GPU and none on the CPU,
// where it halves the frame rate.
int antiAliasingSamples(std::string_view glRenderer, int requested, int maxSamples);

}  // namespace platform
