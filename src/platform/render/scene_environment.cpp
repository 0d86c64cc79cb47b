// The sun, the sky and fog settings and the sea: one of each is in force, the first enabled.
#include "platform/render/light.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"

namespace platform {

namespace {

template <class T>
T* first(const std::vector<T*>& list) {
  return list.empty() ? nullptr : list.front();
}

}  // namespace

Light* Light::sun() {
  return first(RenderRegistry::lights);
}
void Light::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::lights, this);
}
void Light::OnDisable() {
  RenderRegistry::delist(RenderRegistry::lights, this);
}

RenderSettings* RenderSettings::active() {
  return first(RenderRegistry::settings);
}
void RenderSettings::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::settings, this);
}
void RenderSettings::OnDisable() {
  RenderRegistry::delist(RenderRegistry::settings, this);
}

WaterSurface* WaterSurface::active() {
  return first(RenderRegistry::waters);
}
void WaterSurface::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::waters, this);
}
void WaterSurface::OnDisable() {
  RenderRegistry::delist(RenderRegistry::waters, this);
}

}  // namespace platform
