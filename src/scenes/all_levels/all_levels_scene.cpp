// Building the level scene and binding its controls to the level controller.
#include "scenes/all_levels/all_levels_scene.h"

#include "ads/continue_offer.h"
#include "level/GameManager.h"
#include "level/TimeManager.h"
#include "menus/ButtonsHandler.h"
#include "menus/daily/fact_page.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_names.h"
#include "platform/engine/game_object.h"
#include "presentation/EffectsInLevel.h"
#include "presentation/level_cameras.h"
#include "scenes/all_levels/boat_prefab.h"
#include "scenes/all_levels/environment_art.h"
#include "scenes/all_levels/level_prefab.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"
#include "widgets/layers.h"

namespace scenes {

namespace layers = widgets::layers;

namespace {

using menus::ButtonsHandler;
using platform::GameObject;
using platform::Ref;

struct SoundSpec {
  const char* object;
  const char* clip;
  bool loop;
};

// Music and jingles of the level controller, the engine, and the sounds of docking, rings and
// crashes.
constexpr SoundSpec kSounds[] = {
    {"Play_BGS", platform::clips::kLevelMusic, true},
    {"LF_BGS", platform::clips::kFailJingle, false},
    {"LC_BGS", platform::clips::kWinJingle, false},
    {"Accel_BGS", platform::clips::kEngineHum, true},
    {"Star_BGS", platform::clips::kStar, false},
    {"Door_BGS", platform::clips::kDoor, false},
    {"Park_BGS", platform::clips::kDocking, false},
    {"Hit_BGS", platform::clips::kCrash, false},
};

void buildSounds() {
  GameObject& sounds = GameObject::create("Sounds");
  for (const SoundSpec& spec : kSounds) {
    auto& source =
        GameObject::create(spec.object, &sounds.transform()).addComponent<platform::AudioSource>();
    source.clip = spec.clip;
    source.loop = spec.loop;
  }
}

// The weather's two effects, switched on by level.
void buildEffects() {
  GameObject& effects = GameObject::create("Effects");
  GameObject& rain = GameObject::create("Rain", &effects.transform());
  GameObject& snow = GameObject::create("Snow", &effects.transform());
  attachWeatherEffects(rain, snow);
  rain.setActive(false);
  snow.setActive(false);
  effects.addComponent<EffectsInLevel>();
}

void bindSteering(HoldToRepeat& button, Ref<GameManager> manager, bool left) {
  GameObject& object = button.gameObject();
  button.whileHeld.addListener([manager, left] {
    GameManager* m = manager.get();
    if (!m) return;
    if (left) {
      m->LeftButton();
    } else {
      m->RightButton();
    }
  });
  button.onPointerDown.addListener([manager, &object](const platform::PointerEvent&) {
    if (GameManager* m = manager.get()) m->buttonDown(object);
  });
  button.onPointerUp.addListener([manager, &object](const platform::PointerEvent&) {
    if (GameManager* m = manager.get()) {
      m->ResetSteer();
      m->buttonUp(object);
    }
  });
}

void bindButton(platform::Button& button, Ref<ButtonsHandler> handler,
                void (ButtonsHandler::*press)()) {
  button.onClick.addListener([handler, press] {
    if (ButtonsHandler* h = handler.get()) (h->*press)();
  });
}

void setUpController(GameManager& manager, const GameData& data, const LevelUi& ui) {
  for (const LevelData& level : data.levels) manager.Levels.push_back(makeLevelPrefab(level));
  for (const BoatData& boat : data.boats) manager.shipTemplates.push_back(makeBoatPrefab(boat));
  manager.LevelFail_UI = ui.levelFail;
  manager.LevelComplete_UI = ui.levelComplete;
  manager.Pause_UI = ui.pause;
  manager.Controls_UI = ui.controls;
  manager.TaskDisplay_UI = ui.taskDisplay;
  for (GameObject* control : ui.steering) manager.mySteer_Slider.emplace_back(control);
  manager.TargetText = ui.starCounter;
  manager.TaskTest = ui.taskLine;
  manager.WatchVideoPage = ui.watchVideo;
  manager.SharePopUp = ui.sharePopUp;
  manager.FBSharePopup = ui.fbSharePopUp;
}

// What the mini-map shows from above: the harbour, sea, traffic, the boat and the rings.
constexpr std::uint32_t kMiniMapLayers = 1u << layers::kDefault | 1u << layers::kWater |
                                         1u << layers::kTraffic | 1u << layers::kVehicle |
                                         1u << layers::kRings | 1u << layers::kGround;

// The swipe camera keeps the distance and height the chosen boat asks for.
void followSelectedBoat(const LevelCameras& cameras, const GameData& data) {
  const int ship = StaticVariables::my_shipSelected;
  if (ship < 1 || ship > static_cast<int>(data.boats.size())) return;
  const CameraSettings& settings = data.boats[static_cast<std::size_t>(ship - 1)].cameraSettings;
  cameras.swipe->distance = settings.swipeDistance;
  cameras.swipe->height = settings.swipeHeight;
  cameras.swipe->rotationDamping = settings.swipeRotationDamping;
  cameras.swipe->heightDamping = settings.swipeHeightDamping;
}

}  // namespace

void buildAllLevels(const GameData& data) {
  buildSounds();
  buildEffects();
  auto& buttons = GameObject::create("ButtonsEventHandler").addComponent<ButtonsHandler>();
  // The controls update before the controller and the boat it spawns, so a lever or steering
  // change reaches the drive model in the same frame.
  const LevelUi ui = buildLevelUi();
  ads::buildContinueOffer(*ui.watchVideo);
  GameObject::create("TimeManager").addComponent<TimeManager>();
  GameObject& controller = GameObject::create("GameManager");
  controller.setTag("GameManager");
  auto& manager = controller.addComponent<GameManager>();
  setUpController(manager, data, ui);
  followSelectedBoat(buildLevelCameras(kMiniMapLayers), data);

  bindSteering(*ui.left, &manager, true);
  bindSteering(*ui.right, &manager, false);
  bindButton(*ui.pauseButton, &buttons, &ButtonsHandler::Pause_Pressed);
  bindButton(*ui.resumeButton, &buttons, &ButtonsHandler::Resume_Pressed);
  for (platform::Button* home : ui.homeButtons)
    bindButton(*home, &buttons, &ButtonsHandler::Home_Pressed);
  for (platform::Button* replay : ui.replayButtons)
    bindButton(*replay, &buttons, &ButtonsHandler::Replay_Pressed);
  bindButton(*ui.nextButton, &buttons, &ButtonsHandler::Next_Pressed);
  buttons.FactPage = &menus::buildFactPage(ui.levelComplete->transform().root().gameObject());
}

}  // namespace scenes
