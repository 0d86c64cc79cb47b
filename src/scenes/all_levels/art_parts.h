// Small makers shared by the level's art: colours, materials and renderers on scene objects.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace scenes {

inline platform::Vector4 opaque(platform::Vector3 rgb) {
  return {rgb, 1.0f};
}

// A lit material that glows with `emissive` on top of its lighting.
inline platform::Material glowing(platform::Vector3 emissive) {
  platform::Material m;
  m.emissive = emissive;
  return m;
}

// A see-through, unlit material: marks laid on the water.
inline platform::Material overlay(platform::Vector3 rgb, float alpha) {
  platform::Material m;
  m.baseColor = rgb;
  m.alpha = alpha;
  m.shading = platform::Shading::Unlit;
  return m;
}

// A static renderer is merged into the harbour's batch; a dynamic one follows its object.
inline platform::MeshRenderer& attachMesh(platform::GameObject& object, platform::SharedMesh mesh,
                                          const platform::Material& material = {},
                                          bool isStatic = false) {
  return object.addComponent<platform::MeshRenderer>(std::move(mesh), material, isStatic);
}

}  // namespace scenes
