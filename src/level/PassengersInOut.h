// The level's passengers: walking aboard at the pickup pier, ashore at the drop pier, and the fade.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class PassengersInOut : public platform::Component {
 public:
  // Found by tag when the level starts, in scene order.
  platform::Ref<platform::GameObject> Player;                      // "Vehicle"
  std::vector<platform::Ref<platform::GameObject>> Chars;          // "Passenger", on the pier
  std::vector<platform::Ref<platform::GameObject>> sittitngChars;  // "BoatChar", seated aboard
  platform::Ref<platform::GameObject> PickInPos;                   // "PickInPos"
  std::vector<platform::Ref<platform::GameObject>> DropChar;       // "DropChar", leaving
  platform::Ref<platform::GameObject> DropPos;                     // "DropPos"
  platform::Ref<platform::GameObject> FadeImage;                   // "FadeImage", full screen

  static inline PassengersInOut* Instance = nullptr;

  PassengersInOut();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GoIntoShip();
  void BackFromShip();
  void MensAbsent();
  void MensPresent();
  void ChangeAlpha(float alpha);

 private:
  void fadeFromBlack(float seconds);
};
