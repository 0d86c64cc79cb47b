// The AI ships by kind: tug, barge, tanker, ferry, trawler, yacht, and the shuttles' launches.
#pragma once

#include <string_view>

#include "platform/render/mesh.h"

namespace scenes {

// A ship of `kind` filling a box of `size` (the hull from 1.5 below the waterline up), painted
// `colour`; an unknown kind is drawn as a tug.
platform::SharedMesh shipMesh(std::string_view kind, platform::Vector3 size,
                              platform::Vector3 colour);

}  // namespace scenes
