// The boat's trigger dispatcher and its door, boarding and leaving sequences.
#pragma once

#include "level/LevelPart.h"
#include "platform/audio/audio.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"

namespace level {

class ShipResponse : public LevelPart {
 public:
  // Found on the boat by these names when the template leaves them empty.
  platform::Ref<platform::GameObject> DoorSetup;  // the door frame
  platform::Ref<platform::GameObject> DoorScale;  // the door panel, shown while the door is open
  platform::Ref<platform::GameObject> Bobble;
  // Found by the object names "Star_BGS", "Door_BGS" and "Park_BGS".
  platform::Ref<platform::AudioSource> Star_BGS;
  platform::Ref<platform::AudioSource> Door_BGS;
  platform::Ref<platform::AudioSource> Park_BGS;
  // The sparkle left where a ring was collected, "Yellow_Stars".
  platform::Prefab Yellow_Stars;

  explicit ShipResponse(LevelState& state);

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(platform::GameObject& other) override;

  void Call_PassengersToClimb();
  void Call_PassengersToDrop();
  void DoorOpen();
  void DoorSound();
  void DoorClose();
  void Move_ship();
  void Call_LevelWin();

 private:
  void CollectRing(platform::GameObject& ring);
  void doorCamera(bool open);
};

}  // namespace level
