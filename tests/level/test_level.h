// The open level's shared fields, as tests read and set them: the fixtures make them the world's
// scene value, as the level scene does.
#pragma once

#include <cassert>

#include "level/LevelState.h"
#include "platform/engine/world.h"

inline level::LevelState& testLevel() {
  level::LevelState* level = platform::World::current().sceneValue<level::LevelState>();
  assert(level && "the scene has no level");
  return *level;
}

// The first live component of type T in the scene, as a level's parts find nothing by a static.
template <class T>
T* sceneComponent() {
  for (const auto& object : platform::World::current().objects()) {
    if (object->isDestroyed()) continue;
    if (T* component = object->getComponent<T>()) return component;
  }
  return nullptr;
}
