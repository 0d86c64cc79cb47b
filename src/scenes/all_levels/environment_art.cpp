// Sun, atmosphere, sea and weather particles.
#include "scenes/all_levels/environment_art.h"

#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "scenes/all_levels/object_parts.h"

namespace scenes {

using platform::Vector3;

void attachEnvironment(const Weather& weather, platform::GameObject& geometry,
                       platform::GameObject& water) {
  // A low afternoon sun from behind the start, so the boats' sides catch the light.
  auto& sun = makeNode("Sun", &geometry.transform(), Vector3{0.0f}, {38.0f, 205.0f, 0.0f})
                  .addComponent<platform::Light>();
  sun.color = weather.light;
  sun.intensity = 1.05f;
  sun.ambientSky = 0.55f * weather.sky + Vector3(0.08f);
  sun.ambientGround = 0.35f * weather.water + Vector3(0.12f);

  auto& sky = makeNode("Sky", &geometry.transform(), Vector3{0.0f})
                  .addComponent<platform::RenderSettings>();
  platform::Atmosphere& a = sky.atmosphere;
  a.skyTopColor = weather.sky * 0.82f;
  a.skyHorizonColor = 0.5f * (weather.sky + weather.fog);
  a.fogColor = a.skyHorizonColor;
  a.fog = platform::Atmosphere::Fog::Exponential;
  a.fogDensity = weather.fogDensity;

  auto& sea = water.addComponent<platform::WaterSurface>();
  sea.deepColor = weather.water * 0.75f;
  sea.shallowColor = glm::min(weather.water * 1.5f + Vector3(0.04f), Vector3(1.0f));
  sea.waveHeight = weather.effect == "none" ? 0.22f : 0.34f;
}

void attachWeatherEffects(platform::GameObject& rain, platform::GameObject& snow) {
  rain.addComponent<platform::ParticleSystem>(platform::ParticleSystem::Kind::Rain);
  snow.addComponent<platform::ParticleSystem>(platform::ParticleSystem::Kind::Snow);
}

}  // namespace scenes
