// What the renderer draws: the enabled render components, listed as they enable and disable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TrailRenderer;
class WaterSurface;

struct RenderRegistry {
  // Each list in the order its members were enabled.
  static inline std::vector<Camera*> cameras;
  static inline std::vector<MeshRenderer*> renderers;
  static inline std::vector<Light*> lights;
  static inline std::vector<RenderSettings*> settings;
  static inline std::vector<WaterSurface*> waters;
  static inline std::vector<ParticleSystem*> particles;
  static inline std::vector<TrailRenderer*> trails;
  // Changes whenever the set of static renderers, or one of them, changes.
  static inline std::uint64_t staticVersion = 0;

  template <class T>
  static void enlist(std::vector<T*>& list, T* member) {
    if (std::find(list.begin(), list.end(), member) == list.end()) list.push_back(member);
  }
  template <class T>
  static void delist(std::vector<T*>& list, T* member) {
    std::erase(list, member);
  }
};

}  // namespace platform
