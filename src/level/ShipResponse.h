// The boat's trigger dispatcher and its door, boarding and leaving sequences.
#pragma once

#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"

class ShipResponse : public platform::Component {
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

  static inline ShipResponse* Instance = nullptr;
  // Passengers board, or leave, at the next door opening.
  static inline bool ClimbUP = false;
  static inline bool DropDown = false;

  ShipResponse();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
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
};
