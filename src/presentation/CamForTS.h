// The ship-selection camera: glides to the viewpoint of the boat on show.
#pragma once

#include <vector>

#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace presentation {

class CamForTS : public platform::Component {
 public:
  // One viewpoint per boat of the selection, in the boats' order.
  std::vector<platform::Ref<platform::GameObject>> Truck_CamPos;
  platform::Ref<platform::GameObject> camPos;  // the viewpoint the camera glides to
  bool Is_Sart = false;                        // a boat has been framed
  platform::Ref<platform::AudioSource> Menu_BGS;

  // Frames the first boat unless one has been framed already, and fades the menu music in.
  void Start() override;
  void Update() override;

  // Frames entry `pos` of Truck_CamPos (the boat's number minus 1); an index outside the list
  // keeps the current viewpoint.
  void At_FirstTruck(int pos);

 private:
  void FrameFirstBoat();
};

}  // namespace presentation
