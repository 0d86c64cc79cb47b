// Layer names as data files spell them.
#include "widgets/layers.h"

#include <array>
#include <utility>

namespace widgets {

// Matches a name exactly, capitals and spaces included, so "water" gives nullopt. The 9 must
// follow the row count: a spare row would hold an empty name paired with layer 0.
std::optional<int> layerNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, int>, 9> kNames{{
      {"Default", layers::kDefault},
      {"Ignore Raycast", layers::kIgnoreRaycast},
      {"Water", layers::kWater},
      {"UI", layers::kUi},
      {"Props", layers::kProps},
      {"Traffic", layers::kTraffic},
      {"Vehicle", layers::kVehicle},
      {"Rings", layers::kRings},
      {"Ground", layers::kGround},
  }};
  for (const auto& [n, layer] : kNames) {
    if (n == name) return layer;
  }
  return std::nullopt;
}

}  // namespace widgets
