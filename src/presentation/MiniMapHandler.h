// The mini-map: a map picture around the boat with its arrow and markers for what lies near.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/prefab.h"
#include "platform/render/camera.h"

namespace presentation {

// Objects of one kind on the map; each one in range gets a marker, a copy of the indicator.
struct MapMarkers {
  std::string tag;  // fills `targets` at the start when the scene left it empty
  std::vector<platform::Ref<platform::GameObject>> targets;
  platform::Prefab indicator;
  std::vector<platform::Ref<platform::GameObject>> markers;  // grown on demand, never removed
};

class MiniMapHandler : public platform::Component {
 public:
  // Marker positions are in map units: the map's edge is 1 from its centre. The base is mirrored
  // in x, since markers are placed at boat minus object there.
  platform::Ref<platform::GameObject> mg_MapBase;
  platform::Ref<platform::GameObject> mg_Player;           // tagged "Vehicle"
  platform::Ref<platform::GameObject> mg_PlayerIndicator;  // the boat's arrow
  platform::Prefab mg_EnemyIndicator;
  float mf_MiniMapDistance = 20.0f;  // world radius of the map
  // AI ships, tagged "AI_SHIP" unless the scene gives them; missing entries are skipped.
  std::vector<platform::Ref<platform::GameObject>> _EnemyArray;
  std::vector<platform::Ref<platform::GameObject>> _arrEnemyIndicator;
  // Rings and piers, drawn beneath the AI ships.
  std::vector<MapMarkers> landmarks;
  // Draws the map's picture from above, in the map's place on the screen.
  platform::Ref<platform::Camera> mg_MapCamera;

  static constexpr float kParked = 10000.0f;  // x of an unused marker, far off the map
  // The arrow turns this many degrees clockwise less than the boat, so its image is drawn
  // turned the other way.
  static constexpr float kArrowTilt = 10.0f;

  void Start() override;
  void LateUpdate() override;

 private:
  void TurnPlayerArrow();
  void PlaceMapCamera();
  void ShowInRange(const std::vector<platform::Ref<platform::GameObject>>& targets,
                   const platform::Prefab& indicator,
                   std::vector<platform::Ref<platform::GameObject>>& markers);
};

}  // namespace presentation
