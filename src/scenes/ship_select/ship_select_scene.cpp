// Building the ship selection: sea, sun and the moored boats in 3D, each with the viewpoint the
// ship camera glides to; the store screen laid out on the 1280x720 reference canvas with paging
// at the screen's sides and the select button at the bottom, where thumbs rest.
#include "scenes/ship_select/ship_select_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "menus/ship_store/ShipSelectionManager.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_names.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/ui/canvas.h"
#include "presentation/CamForTS.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/boat_art.h"
#include "scenes/rewarded_video_link.h"
#include "widgets/elements.h"
#include "widgets/layers.h"
#include "widgets/page_parts.h"
#include "widgets/theme.h"

namespace scenes {

namespace layers = widgets::layers;
using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
namespace theme = widgets::theme;
namespace names = ship_select_names;

constexpr float kBoatSpacing = 32.0f;
constexpr float kFieldOfView = 42.0f;  // degrees, vertical
constexpr float kBoatYaw = 120.0f;     // bows to the right of the camera, a three-quarter view
const Vector3 kJettyColour{0.46f, 0.34f, 0.24f};
// Rewarded videos have a colour of their own, apart from coins and the store's buttons.
const platform::Vector4 kVideoColour{0.55f, 0.3f, 0.85f, 1.0f};

void buildSeaAndSky() {
  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({38.0f, 150.0f, 0.0f});
  sun.addComponent<platform::Light>();
  GameObject& sky = GameObject::create("Sky");
  auto& settings = sky.addComponent<platform::RenderSettings>();
  settings.atmosphere.fogStart = 90.0f;
  settings.atmosphere.fogEnd = 520.0f;
  GameObject& sea = GameObject::create("Sea");
  sea.setLayer(layers::kWater);
  auto& water = sea.addComponent<platform::WaterSurface>();
  water.waveHeight = 0.12f;
}

// Places `view` on the three-quarter line towards the boat, far enough back that every corner of
// the boat's box, mast and funnels included, falls inside the band between the store's title
// and its price bar, and the arrows at either side, on the narrowest screen (4:3).
void frameWhole(platform::Transform& view, const platform::Bounds& local,
                const platform::Transform& model) {
  const Vector3 forward = glm::normalize(Vector3{0.3f, -0.36f, 0.9f});
  const Vector3 right = glm::normalize(glm::cross(forward, Vector3{0.0f, 1.0f, 0.0f}));
  const Vector3 up = glm::cross(right, forward);
  const float halfTan = std::tan(glm::radians(kFieldOfView * 0.5f));
  // The band's half sizes and its centre's height, as tangents of the view.
  const float bandHalfWidth = 0.8f * halfTan * 4.0f / 3.0f;
  const float bandHalfHeight = 0.46f * halfTan;
  const float bandRise = 0.15f * halfTan;
  const Vector3 centre = model.transformPoint(local.center());
  float distance = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 point{corner & 1 ? local.max.x : local.min.x,
                        corner & 2 ? local.max.y : local.min.y,
                        corner & 4 ? local.max.z : local.min.z};
    const Vector3 offset = model.transformPoint(point) - centre;
    const float depth = glm::dot(offset, forward);
    distance = std::max({distance, std::abs(glm::dot(offset, right)) / bandHalfWidth - depth,
                         std::abs(glm::dot(offset, up)) / bandHalfHeight - depth});
  }
  // The camera sits below the line to the centre, so the boat rides in the band, above the
  // screen's middle.
  const Vector3 eye = centre - forward * distance - up * (bandRise * distance);
  view.setPosition(eye);
  view.lookAt(eye + forward);
}

// A boat at its mooring, with a jetty behind it and the camera's viewpoint in front.
GameObject& buildMooring(const BoatData& boat, int index, presentation::CamForTS& camera,
                         const std::shared_ptr<const platform::Mesh>& jetty) {
  const Vector3 at{kBoatSpacing * static_cast<float>(index), 0.0f, 0.0f};
  GameObject& display = GameObject::create("ShipDisplay" + std::to_string(boat.number));
  display.transform().setPosition(at);
  display.transform().setEulerAngles({0.0f, kBoatYaw, 0.0f});
  GameObject& model = GameObject::create("Model", &display.transform());
  model.setLayer(layers::kVehicle);
  const platform::SharedMesh mesh = boatMesh(boat);
  attachMesh(model, mesh);

  GameObject& pier = GameObject::create("Jetty", &display.transform());
  pier.setLayer(layers::kDefault);
  pier.transform().setLocalPosition({-boat.hullSize.x * 0.5f - 2.2f, 0.35f, 0.0f});
  attachMesh(pier, jetty, {}, true);

  GameObject& view = GameObject::create("ShipView" + std::to_string(boat.number));
  frameWhole(view.transform(), mesh->bounds(), model.transform());
  camera.Truck_CamPos.push_back(&view);
  return display;
}

presentation::CamForTS& buildCamera() {
  GameObject& object = GameObject::create("ShipCamera");
  object.setTag("MainCamera");
  auto& camera = object.addComponent<platform::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farClipPlane = 900.0f;
  auto& music = object.addComponent<platform::AudioSource>();
  music.clip = platform::clips::kMenuMusic;
  music.loop = true;
  music.group = platform::AudioGroup::Music;
  music.setVolume(0.0f);
  auto& glide = object.addComponent<presentation::CamForTS>();
  glide.Menu_BGS = music;
  return glide;
}

// The picture drawn over a round button's middle.
platform::Image& iconOf(platform::Button& button) {
  return *button.gameObject()
              .transform()
              .children()
              .front()
              ->gameObject()
              .getComponent<platform::Image>();
}

void buildScreen(menus::ShipSelectionManager& screen) {
  GameObject& canvas = GameObject::create("ShipSelectCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();

  // Top band: back, the boat's name, the coin balance.
  GameObject& band = makeElement("TopBand", canvas, theme::kTop, {0.0f, -70.0f}, {4000.0f, 140.0f});
  addImage(band, "", theme::kShade).raycastTarget = false;
  widgets::makeIconButton(names::kBack, canvas, theme::kTopLeft, {72.0f, -70.0f}, 96.0f,
                          "arrow_left", theme::kBlue, [&screen] { screen.BackToLevelSelection(); });
  makeLabel("Heading", canvas, theme::kTop, {0.0f, -34.0f}, {700.0f, 40.0f}, "CHOOSE YOUR BOAT",
            theme::kSmall)
      .color = theme::kPale;
  platform::Text& name =
      makeLabel("ShipName", canvas, theme::kTop, {0.0f, -92.0f}, {760.0f, 70.0f}, "", 60.0f);
  name.bold = true;
  screen.ShipsName = name;
  GameObject& wallet = widgets::makeCard("CoinBalance", canvas, theme::kTopRight, {-150.0f, -70.0f},
                                         {250.0f, 76.0f}, theme::kCard);
  GameObject& coin = makeElement("Coin", wallet, theme::kLeft, {42.0f, 0.0f}, {52.0f, 52.0f});
  addImage(coin, "coin", theme::kGold).raycastTarget = false;
  platform::Text& cash = makeLabel("CoinCount", wallet, theme::kCentre, {24.0f, 0.0f},
                                   {170.0f, 60.0f}, "", theme::kBody);
  cash.bold = true;
  cash.color = theme::kGold;
  screen.Cash_Avail = cash;

  // Paging at the sides, a little below the middle.
  platform::Button& prev =
      widgets::makeIconButton(names::kPrev, canvas, theme::kLeft, {90.0f, -40.0f}, 120.0f,
                              "arrow_left", theme::kBlue, [&screen] { screen.PrevTruck(); });
  screen.Btn_Prev = prev.gameObject().getComponent<platform::Image>();
  platform::Button& next =
      widgets::makeIconButton(names::kNext, canvas, theme::kRight, {-90.0f, -40.0f}, 120.0f,
                              "arrow_right", theme::kBlue, [&screen] { screen.NextTruck(); });
  screen.Btn_Next = next.gameObject().getComponent<platform::Image>();

  // Bottom: the lock and price, the select-or-buy button.
  GameObject& status = widgets::makeCard("ShipStatus", canvas, theme::kBottom, {0.0f, 214.0f},
                                         {520.0f, 64.0f}, theme::kCard);
  GameObject& lock = makeElement("LockImg", status, theme::kLeft, {40.0f, 0.0f}, {44.0f, 44.0f});
  addImage(lock, "lock", theme::kGold).raycastTarget = false;
  screen.LockImg = lock;
  platform::Text& locks = makeLabel("LockText", status, theme::kCentre, {16.0f, 0.0f},
                                    {440.0f, 56.0f}, "", theme::kBody);
  locks.bold = true;
  screen.mtext_locks = locks;
  platform::Button& select =
      widgets::makeIconButton(names::kSelect, canvas, theme::kBottom, {0.0f, 100.0f}, 140.0f,
                              "check", theme::kGreen, [&screen] { screen.Checkpurchase(); });
  screen.Btn_Play = iconOf(select);
  // Gold reads both as the coin of a purchase and as the tick of a boat that can sail.
  screen.Btn_Play->color = theme::kGold;

  platform::Text& shortfall = makeLabel("ShortfallText", canvas, theme::kBottom, {0.0f, 262.0f},
                                        {640.0f, 36.0f}, "", theme::kSmall);
  shortfall.bold = true;
  shortfall.color = theme::kRed;
  shortfall.gameObject().setActive(false);
  screen.shortfallTxt = shortfall;

  // The video unlock, bottom right: a play (or lock) picture and the videos still needed, with
  // what it is for written under it.
  GameObject& video =
      makeElement(names::kVideo, canvas, theme::kBottomRight, {-150.0f, 110.0f}, {220.0f, 90.0f});
  addImage(video, "button", kVideoColour);
  video.addComponent<platform::Button>().onClick.addListener(
      [&screen] { screen.WatchVideoToUnlock(); });
  GameObject& picture =
      makeElement("VideoIcon", video, theme::kLeft, {50.0f, 0.0f}, {56.0f, 56.0f});
  platform::Image& videoPicture = addImage(picture, screen.videoUnlocked, theme::kWhite);
  videoPicture.raycastTarget = false;
  screen.videoBtn = videoPicture;
  screen.videoButton = video;
  platform::Text& count = makeLabel("VideoCount", video, theme::kCentre, {40.0f, 0.0f},
                                    {120.0f, 60.0f}, "", theme::kTitle * 0.8f);
  count.bold = true;
  screen.videoCountTxt = count;
  makeLabel("VideoCaption", video, theme::kBottom, {0.0f, -18.0f}, {260.0f, 28.0f},
            "WATCH TO UNLOCK", 19.0f)
      .bold = true;

  // Share to unlock: kept hidden, with its pop-up.
  platform::Button& share = widgets::makeButton(
      "ShareUnlockButton", canvas, theme::kBottomLeft, {170.0f, 100.0f}, {260.0f, 80.0f}, "SHARE",
      theme::kBlue, [&screen] { screen.AsksharePopUp(); });
  screen.Btn_FbConnect = share.gameObject().getComponent<platform::Image>();
  GameObject& popup = widgets::makePage("SharePopUp", canvas);
  GameObject& card = widgets::makeCard("ShareCard", popup, theme::kCentre, {0.0f, 0.0f},
                                       {620.0f, 320.0f}, theme::kCard);
  makeLabel("ShareText", card, theme::kCentre, {0.0f, 60.0f}, {560.0f, 80.0f},
            "Thanks for sharing!", theme::kTitle)
      .bold = true;
  widgets::makeButton("ShareOkButton", card, theme::kBottom, {0.0f, 70.0f}, {240.0f, 88.0f}, "OK",
                      theme::kGreen, [&screen] { screen.FBInactive(); });
  screen.FbShare_PopUp = popup;
}

}  // namespace

void buildShipSelect(const GameData& data, menus::MenuRun& run) {
  buildSeaAndSky();
  presentation::CamForTS& camera = buildCamera();
  auto jetty = std::make_shared<const platform::Mesh>(
      platform::shapes::box({2.4f, 0.7f, 16.0f}, opaque(kJettyColour)));
  GameObject& manager = GameObject::create("ShipSelectionManager");
  auto& screen = manager.addComponent<menus::ShipSelectionManager>(run);
  for (std::size_t i = 0; i < data.boats.size(); ++i) {
    screen.mg_truckArray.push_back(
        &buildMooring(data.boats[i], static_cast<int>(i), camera, jetty));
    screen.ShipNames[i] = data.boats[i].name;
  }
  // The camera starts where it will settle on the first boat.
  if (GameObject* first = camera.Truck_CamPos.empty() ? nullptr : camera.Truck_CamPos[0].get()) {
    const Vector3 position = first->transform().position();
    const platform::Quaternion rotation = first->transform().rotation();
    camera.transform().setPositionAndRotation(position, rotation);
  }
  screen.onShipShown.addListener(
      [framing = platform::Ref<presentation::CamForTS>(&camera)](int index) {
        if (presentation::CamForTS* glide = framing.get()) glide->At_FirstTruck(index);
      });
  connectRewardedVideo(screen.rewardedVideo, screen);
  buildScreen(screen);
}

}  // namespace scenes
