// The level's passengers: walking aboard at the pickup pier, ashore at the drop pier, and the fade.
#pragma once

#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"

namespace level {

class PassengersInOut : public LevelPart {
 public:
  // Found by tag when the level starts, in scene order.
  platform::Ref<platform::GameObject> Player;                      // "Vehicle"
  std::vector<platform::Ref<platform::GameObject>> Chars;          // "Passenger", on the pier
  std::vector<platform::Ref<platform::GameObject>> sittitngChars;  // "BoatChar", seated aboard
  platform::Ref<platform::GameObject> PickInPos;                   // "PickInPos"
  std::vector<platform::Ref<platform::GameObject>> DropChar;       // "DropChar", leaving
  platform::Ref<platform::GameObject> DropPos;                     // "DropPos"
  platform::Ref<platform::GameObject> FadeImage;                   // "FadeImage", full screen

  explicit PassengersInOut(LevelState& state);

  void Awake() override;
  void Start() override;

  void GoIntoShip();
  void BackFromShip();
  void MensAbsent();
  void MensPresent();
  void ChangeAlpha(float alpha);

 private:
  void fadeFromBlack(float seconds);
};

}  // namespace level
