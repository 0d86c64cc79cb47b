// Gliding the ship-selection camera between the boats' viewpoints.
#include "presentation/CamForTS.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween_facade.h"
#include "platform/input/input.h"
#include "presentation/camera_smoothing.h"

namespace presentation {

namespace {

constexpr float kGlideRate = 2.0f;  // per second
const platform::Vector3 kViewpointOffset{0.5f, 0.0f, 0.0f};
constexpr float kMusicVolume = 0.75f;
constexpr float kMusicFadeSeconds = 3.0f;

}  // namespace

void CamForTS::Start() {
  if (!Is_Sart) FrameFirstBoat();
  if (platform::AudioSource* music = Menu_BGS.get()) {
    music->play();
    platform::Tween::volumeTo(*music, kMusicVolume, kMusicFadeSeconds);
  }
}

void CamForTS::FrameFirstBoat() {
  camPos = Truck_CamPos.empty() ? platform::Ref<platform::GameObject>() : Truck_CamPos.front();
}

void CamForTS::Update() {
  if (platform::Input::getKeyDown(platform::Key::P)) FrameFirstBoat();
  const platform::GameObject* viewpoint = camPos.get();
  if (!viewpoint) return;
  const float share = presentation::followShare(kGlideRate, platform::Time::deltaTime());
  platform::Transform& cam = transform();
  cam.setPosition(presentation::approach(
      cam.position(), viewpoint->transform().position() + kViewpointOffset, share));
  cam.setRotation(glm::slerp(cam.rotation(), viewpoint->transform().rotation(), share));
}

void CamForTS::At_FirstTruck(int pos) {
  Is_Sart = true;
  if (pos < 0 || pos >= static_cast<int>(Truck_CamPos.size())) {
    Log::warning("no ship-selection viewpoint {} among {}", pos, Truck_CamPos.size());
    return;
  }
  camPos = Truck_CamPos[static_cast<std::size_t>(pos)];
}

}  // namespace presentation
