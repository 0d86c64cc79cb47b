// Placing the mini-map's camera, arrow and markers once the frame's movement is done.
#include "presentation/MiniMapHandler.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "presentation/screen_viewport.h"

namespace presentation {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kMapCameraHeight = 50.0f;
const Vector2 kParkedAt{MiniMapHandler::kParked, 10.0f * MiniMapHandler::kParked};

void fillByTag(std::vector<Ref<GameObject>>& targets, const std::string& tag) {
  if (!targets.empty() || tag.empty()) return;
  for (GameObject* found : GameObject::findGameObjectsWithTag(tag)) targets.emplace_back(found);
}

void placeMarker(const Ref<GameObject>& marker, Vector2 at) {
  GameObject* object = marker.get();
  if (!object) return;
  auto* rect = object->getComponent<platform::RectTransform>();
  if (!rect) rect = &object->addComponent<platform::RectTransform>();
  rect->anchoredPosition = at;
}

}  // namespace

void MiniMapHandler::Start() {
  if (!mg_Player) mg_Player = GameObject::findWithTag("Vehicle");
  fillByTag(_EnemyArray, "AI_SHIP");
  for (MapMarkers& kind : landmarks) fillByTag(kind.targets, kind.tag);
}

void MiniMapHandler::LateUpdate() {
  if (!mg_Player) return;
  TurnPlayerArrow();
  PlaceMapCamera();
  for (MapMarkers& kind : landmarks) ShowInRange(kind.targets, kind.indicator, kind.markers);
  ShowInRange(_EnemyArray, mg_EnemyIndicator, _arrEnemyIndicator);
}

void MiniMapHandler::TurnPlayerArrow() {
  GameObject* arrow = mg_PlayerIndicator.get();
  if (!arrow) return;
  const float yaw = mg_Player->transform().localEulerAngles().y;
  arrow->transform().setLocalEulerAngles({0.0f, 0.0f, -(yaw - kArrowTilt)});
}

void MiniMapHandler::PlaceMapCamera() {
  platform::Camera* camera = mg_MapCamera.get();
  const GameObject* base = mg_MapBase.get();
  if (!camera || !base) return;
  const auto* baseRect = base->getComponent<platform::RectTransform>();
  if (!baseRect) return;
  camera->transform().setPositionAndRotation(
      mg_Player->transform().position() + Vector3(0.0f, kMapCameraHeight, 0.0f),
      platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  camera->orthographic = true;
  camera->orthographicSize = mf_MiniMapDistance;
  // The picture fills the map's window, whatever the screen's size.
  fitViewport(*camera, baseRect->parentScreenRect());
}

void MiniMapHandler::ShowInRange(const std::vector<Ref<GameObject>>& targets,
                                 const platform::Prefab& indicator,
                                 std::vector<Ref<GameObject>>& markers) {
  GameObject* base = mg_MapBase.get();
  if (!base) return;
  while (markers.size() < targets.size()) {
    GameObject* marker = indicator.instantiate();
    if (marker) {
      marker->transform().setParent(&base->transform(), false);
      placeMarker(marker, Vector2(0.0f));
    }
    markers.emplace_back(marker);
  }
  const Vector3 boat = mg_Player->transform().position();
  std::size_t used = 0;
  for (const Ref<GameObject>& entry : targets) {
    const GameObject* target = entry.get();
    if (!target) continue;
    const Vector3 at = target->transform().position();
    if (glm::distance(boat, at) > mf_MiniMapDistance) continue;
    placeMarker(markers[used++], Vector2((boat.x - at.x) / mf_MiniMapDistance,
                                         -(boat.z - at.z) / mf_MiniMapDistance));
  }
  for (std::size_t i = used; i < markers.size(); ++i) placeMarker(markers[i], kParkedAt);
}

}  // namespace presentation
