// The anti-aliasing choice: the player's, else what the renderer affords.
#include "platform/render/anti_aliasing.h"

#include <algorithm>
#include <array>

#include "platform/render/render_settings.h"

namespace platform {

namespace {

constexpr int kAutomaticSamples = 4;

}  // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "SwiftShader"};
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
    return glRenderer.find(name) != std::string_view::npos;
  });
}

int antiAliasingSamples(std::string_view glRenderer, int requested, int maxSamples) {
  int samples = requested;
  if (requested == QualitySettings::kAutomatic)
    samples = isSoftwareRenderer(glRenderer) ? 0 : kAutomaticSamples;
  // A single sample is no anti-aliasing; the driver rounds other counts up to one it has.
  samples = std::min(samples, maxSamples);
  return samples >= 2 ? samples : 0;
}

}  // namespace platform
