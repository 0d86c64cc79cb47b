// Building the level camera object, the mini-map camera and the mini-map's UI.
#include "presentation/level_cameras.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/CameraLayerMasking.h"
#include "widgets/safe_area.h"

namespace presentation {

using platform::GameObject;
using platform::Vector2;
using platform::Vector4;

namespace {

using widgets::safe_area::kMapMargin;
using widgets::safe_area::kMapSize;  // canvas units, square
using widgets::safe_area::kMapTop;   // below the level clock in the top-left corner
constexpr float kFrameWidth = 4.0f;
constexpr float kArrowSize = 28.0f;
constexpr float kMarkerSize = 0.13f;  // map units: the map is 2 across
const Vector4 kSea{0.16f, 0.36f, 0.52f, 1.0f};
const Vector4 kFrameColour{1.0f, 1.0f, 1.0f, 0.9f};
const Vector4 kArrowColour{1.0f, 0.93f, 0.35f, 1.0f};

struct MarkerLook {
  const char* tag;
  const char* sprite;
  Vector4 colour;
};

const MarkerLook kEnemyLook{"AI_SHIP", "circle", {0.92f, 0.22f, 0.18f, 1.0f}};
const MarkerLook kLandmarkLooks[] = {
    {"Ring", "ring", {1.0f, 0.82f, 0.2f, 1.0f}},
    {"PICKUP", "panel", {0.3f, 0.85f, 0.35f, 1.0f}},
    {"DROP", "panel", {0.3f, 0.6f, 1.0f, 1.0f}},
};

GameObject& element(std::string name, GameObject& parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject& object = GameObject::create(std::move(name), &parent.transform());
  object.addComponent<platform::RectTransform>().place(anchor, position, size);
  return object;
}

platform::Image& image(GameObject& object, const char* sprite, Vector4 colour) {
  auto& picture = object.addComponent<platform::Image>();
  picture.sprite = sprite;
  picture.color = colour;
  picture.raycastTarget = false;  // a drag over the map still turns the swipe camera
  return picture;
}

platform::Prefab markerOf(const MarkerLook& look) {
  return platform::Prefab(std::string(look.tag) + "Marker", [look]() -> GameObject& {
    GameObject& marker = GameObject::create(std::string(look.tag) + "Marker");
    marker.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                         {kMarkerSize, kMarkerSize});
    image(marker, look.sprite, look.colour);
    return marker;
  });
}

// Four bars along the square picture's edges.
void buildFrame(GameObject& window) {
  const float edge = 0.5f * (kMapSize - kFrameWidth);
  struct Bar {
    const char* name;
    Vector2 position;
    Vector2 size;
  };
  const Bar bars[] = {
      {"FrameTop", {0.0f, edge}, {kMapSize, kFrameWidth}},
      {"FrameBottom", {0.0f, -edge}, {kMapSize, kFrameWidth}},
      {"FrameLeft", {-edge, 0.0f}, {kFrameWidth, kMapSize}},
      {"FrameRight", {edge, 0.0f}, {kFrameWidth, kMapSize}},
  };
  for (const Bar& bar : bars) {
    image(element(bar.name, window, {0.5f, 0.5f}, bar.position, bar.size), "", kFrameColour);
  }
}

GameObject& buildMainCamera() {
  GameObject& camera = GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<platform::Camera>();
  camera.addComponent<CameraLayerMasking>();
  return camera;
}

platform::Camera& buildMapCamera(std::uint32_t mapLayers) {
  auto& camera = GameObject::create("MiniMapCamera").addComponent<platform::Camera>();
  camera.clearFlags = platform::Camera::ClearFlags::SolidColor;
  camera.backgroundColor = kSea;
  camera.cullingMask = mapLayers;
  camera.nearClipPlane = 1.0f;
  camera.farClipPlane = 120.0f;
  camera.depth = 1.0f;  // over the main camera's picture
  return camera;
}

MiniMapHandler& buildMiniMap(std::uint32_t mapLayers) {
  GameObject& canvasObject = GameObject::create("MiniMapCanvas");
  // Beneath the level's own pages.
  canvasObject.addComponent<platform::Canvas>().sortingOrder = -1;
  GameObject& window =
      element("MiniMap", canvasObject, {0.0f, 1.0f},
              {kMapMargin + 0.5f * kMapSize, -(kMapTop + 0.5f * kMapSize)}, {kMapSize, kMapSize});
  GameObject& base = element("MapBase", window, {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 2.0f});
  base.transform().setLocalScale({-0.5f * kMapSize, 0.5f * kMapSize, 1.0f});
  GameObject& arrow =
      element("PlayerIndicator", window, {0.5f, 0.5f}, {0.0f, 0.0f}, {kArrowSize, kArrowSize});
  GameObject& arrowImage =
      element("Arrow", arrow, {0.5f, 0.5f}, {0.0f, 0.0f}, {kArrowSize, kArrowSize});
  image(arrowImage, "arrow", kArrowColour);
  arrowImage.transform().setLocalEulerAngles({0.0f, 0.0f, -MiniMapHandler::kArrowTilt});
  buildFrame(window);

  auto& handler = window.addComponent<MiniMapHandler>();
  handler.mg_MapBase = &base;
  handler.mg_PlayerIndicator = &arrow;
  handler.mg_EnemyIndicator = markerOf(kEnemyLook);
  for (const MarkerLook& look : kLandmarkLooks) {
    handler.landmarks.push_back({look.tag, {}, markerOf(look), {}});
  }
  handler.mg_MapCamera = &buildMapCamera(mapLayers);
  return handler;
}

}  // namespace

LevelCameras buildLevelCameras(std::uint32_t mapLayers, level::LevelState& state) {
  GameObject& camera = buildMainCamera();
  LevelCameras cameras;
  cameras.view = &camera.addComponent<CameraFollow>(state);
  cameras.swipe = &camera.addComponent<CraneCameraControl>();
  cameras.view->swipe = cameras.swipe;
  cameras.manager = &camera.addComponent<CameViewManager>();
  cameras.manager->view_Cam = cameras.view;
  cameras.manager->Swipe_Cam = cameras.swipe;
  cameras.miniMap = &buildMiniMap(mapLayers);
  return cameras;
}

}  // namespace presentation
