// Building the level scene and binding its controls to the level controller.
#include "scenes/all_levels/all_levels_scene.h"

#include <memory>

#include "ads/AdsIAPBridge.h"
#include "ads/MaxSdk.h"
#include "ads/continue_offer.h"
#include "ads/watchvideo.h"
#include "level/GameManager.h"
#include "level/LevelState.h"
#include "level/TimeManager.h"
#include "menus/ButtonsHandler.h"
#include "menus/daily/fact_page.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_names.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "presentation/EffectsInLevel.h"
#include "presentation/level_cameras.h"
#include "rewards/PlayfabGameController.h"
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
  platform::AudioGroup group = platform::AudioGroup::Effects;
};

// Music and jingles of the level controller, the engine, and the sounds of docking, rings and
// crashes.
constexpr SoundSpec kSounds[] = {
    {"Play_BGS", platform::clips::kLevelMusic, true, platform::AudioGroup::Music},
    {"LF_BGS", platform::clips::kFailJingle, false, platform::AudioGroup::Music},
    {"LC_BGS", platform::clips::kWinJingle, false, platform::AudioGroup::Music},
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
    source.group = spec.group;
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
  effects.addComponent<presentation::EffectsInLevel>();
}

void bindSteering(HoldToRepeat& button, Ref<level::GameManager> manager, bool left) {
  GameObject& object = button.gameObject();
  button.whileHeld.addListener([manager, left] {
    level::GameManager* m = manager.get();
    if (!m) return;
    if (left) {
      m->LeftButton();
    } else {
      m->RightButton();
    }
  });
  button.onPointerDown.addListener([manager, &object](const platform::PointerEvent&) {
    if (level::GameManager* m = manager.get()) m->buttonDown(object);
  });
  button.onPointerUp.addListener([manager, &object](const platform::PointerEvent&) {
    if (level::GameManager* m = manager.get()) {
      m->ResetSteer();
      m->buttonUp(object);
    }
  });
}

void bindEvent(platform::UiEvent<>& event, Ref<menus::ButtonsHandler> handler,
               void (menus::ButtonsHandler::*press)()) {
  event.addListener([handler, press] {
    if (menus::ButtonsHandler* h = handler.get()) (h->*press)();
  });
}

void bindButton(platform::Button& button, Ref<menus::ButtonsHandler> handler,
                void (menus::ButtonsHandler::*press)()) {
  bindEvent(button.onClick, handler, press);
}

void setUpController(level::GameManager& manager, const GameData& data, const LevelUi& ui,
                     level::LevelState& state) {
  for (const LevelData& level : data.levels) {
    manager.Levels.push_back(makeLevelPrefab(level, state));
  }
  for (const BoatData& boat : data.boats) {
    manager.shipTemplates.push_back(makeBoatPrefab(boat, state));
  }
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
  if (ui.completePage) manager.Cash_Avail = ui.completePage->Cash_Avail;
}

// The pages, cameras, ads and the sats credit follow what the level announces.
void connectLevelEvents(level::GameManager& manager, const LevelUi& ui,
                        const presentation::LevelCameras& cameras, menus::ButtonsHandler& buttons,
                        level::LevelState& state) {
  const Ref<presentation::Helppage> help(ui.help);
  const auto closeHelp = [help] {
    if (presentation::Helppage* h = help.get()) h->CloseHelpPage();
  };
  manager.onFailed.addListener(closeHelp);
  manager.onFailPageShown.addListener(closeHelp);
  // A prompt left open would show through the complete page's dimmed backdrop.
  manager.onWon.addListener([closeHelp](const level::LevelResult&) { closeHelp(); });
  manager.onReleased.addListener([help] {
    if (presentation::Helppage* h = help.get()) h->ShowHelpForAccelarator();
  });
  // Nor may one cover the passengers walking through the door.
  manager.onDoorView.addListener([help](bool open) {
    if (presentation::Helppage* h = help.get(); h && open) h->GoDrag();
  });

  manager.onStarted.addListener([] { ads::AdsIAPBridge::ShowInterestitial(); });
  if (ui.failPage) ui.failPage->onShown.addListener([] { ads::AdsIAPBridge::ShowInterestitial(); });
  if (ui.completePage) {
    ui.completePage->onShown.addListener([] { ads::AdsIAPBridge::ShowInterestitial(); });
  }
  const Ref<level::GameManager> level(manager);
  ads::AdsIAPBridge::SetVideoReward([level] {
    if (level::GameManager* m = level.get()) m->ResetShip();
  });
  if (auto* offer = ui.watchVideo->getComponent<ads::watchvideo>()) {
    offer->onClosed.addListener([level] {
      if (level::GameManager* m = level.get()) m->ShowLevelFailPage();
    });
  }

  // First, so the listeners after it find the finished run in state.recorder.won().
  manager.onWon.addListener([&state](const level::LevelResult&) { state.recorder.finish(state); });
  const Ref<presentation::LevelCompletePage> completePage(ui.completePage);
  manager.onWon.addListener([completePage, &state](const level::LevelResult&) {
    rewards::PlayfabGameController* rewards = rewards::PlayfabGameController::Instance;
    const level::RunRecord* won = state.recorder.won();
    if (!rewards || !won) return;
    using Sat = presentation::LevelCompletePage::SatState;
    if (presentation::LevelCompletePage* page = completePage.get()) page->ShowSat(Sat::Pending);
    // The record outlives the scene: the credit may wait for the run's ticket.
    auto record = std::make_shared<const level::RunRecord>(*won);
    rewards::WonRun run{[record](const std::string& runId) { return record->encode(runId); },
                        record->build};
    rewards->CreditWin(std::move(run), [completePage](rewards::CreditAnswer answer) {
      presentation::LevelCompletePage* page = completePage.get();
      if (!page) return;
      switch (answer) {
        case rewards::CreditAnswer::Confirmed:
          page->ShowSat(Sat::Confirmed);
          return;
        case rewards::CreditAnswer::Queued:
          return;  // pending until the replay ends
        case rewards::CreditAnswer::SentLater:
          page->ShowSat(Sat::SentLater);
          return;
        case rewards::CreditAnswer::Refused:
          page->ShowSat(Sat::Refused);
          return;
      }
    });
  });

  const Ref<presentation::CameViewManager> views(cameras.manager);
  manager.onDoorView.addListener([views](bool open) {
    presentation::CameViewManager* v = views.get();
    if (!v) return;
    if (open) {
      v->DoorOpenCam();
    } else {
      v->DoorCloseCam();
    }
  });
  // The pilot is drawn in the bow view only, from the level's first view on.
  const Ref<level::GameManager> driver(manager);
  manager.onStarted.addListener([driver] {
    if (level::GameManager* m = driver.get()) m->CheckDriver();
  });
  ui.cameraButton->onClick.addListener([views, driver] {
    if (presentation::CameViewManager* v = views.get()) v->CameraChange();
    if (level::GameManager* m = driver.get()) m->CheckDriver();
  });
  const Ref<presentation::CraneCameraControl> swipe(cameras.swipe);
  manager.onCrashed.addListener([swipe] {
    if (presentation::CraneCameraControl* s = swipe.get()) s->islevelFial = true;
  });
  manager.onContinued.addListener([swipe] {
    presentation::CraneCameraControl* s = swipe.get();
    if (!s) return;
    s->islevelFial = false;
    GameObject& camera = s->gameObject();
    camera.setActive(false);
    camera.setActive(true);
  });

  const Ref<menus::ButtonsHandler> router(buttons);
  manager.onBackKey.addListener([router](level::LevelBackKey key) {
    menus::ButtonsHandler* h = router.get();
    if (!h) return;
    switch (key) {
      case level::LevelBackKey::Home:
        h->Home_Pressed();
        break;
      case level::LevelBackKey::Resume:
        h->Resume_Pressed();
        break;
      case level::LevelBackKey::Pause:
        h->Pause_Pressed();
        break;
    }
  });
}

// What the mini-map shows from above: the harbour, sea, traffic, the boat and the rings.
constexpr std::uint32_t kMiniMapLayers = 1u << layers::kDefault | 1u << layers::kWater |
                                         1u << layers::kTraffic | 1u << layers::kVehicle |
                                         1u << layers::kRings | 1u << layers::kGround;

// The swipe camera keeps the distance and height the chosen boat asks for.
void followSelectedBoat(const presentation::LevelCameras& cameras, const GameData& data) {
  const int ship = state::StaticVariables::my_shipSelected;
  if (ship < 1 || ship > static_cast<int>(data.boats.size())) return;
  const CameraSettings& settings = data.boats[static_cast<std::size_t>(ship - 1)].cameraSettings;
  cameras.swipe->distance = settings.swipeDistance;
  cameras.swipe->height = settings.swipeHeight;
  cameras.swipe->rotationDamping = settings.swipeRotationDamping;
  cameras.swipe->heightDamping = settings.swipeHeightDamping;
}

// Each start of a level is a new run: recorded from here, on a seed of its own.
void startRun(level::LevelState& state) {
  const std::uint64_t seed = level::RunRecorder::nextSeed();
  platform::Random::setSeed(seed);
  const ads::AdTimings ads = ads::MaxSdk::Timings();
  state.recorder.start(state::StaticVariables::my_levelSelected,
                       state::StaticVariables::my_shipSelected, seed,
                       {ads.unattended, ads.interstitialClosableSeconds, ads.videoSeconds});
  if (rewards::PlayfabGameController* rewards = rewards::PlayfabGameController::Instance) {
    rewards->StartRun(state::StaticVariables::my_levelSelected);
  }
}

}  // namespace

void buildAllLevels(const GameData& data) {
  level::LevelState& state = platform::World::current().makeSceneValue<level::LevelState>();
  startRun(state);
  buildSounds();
  buildEffects();
  auto& buttons = GameObject::create("ButtonsEventHandler").addComponent<menus::ButtonsHandler>();
  // The controls update before the controller and the boat it spawns, so a lever or steering
  // change reaches the drive model in the same frame.
  const LevelUi ui = buildLevelUi(state);
  ads::buildContinueOffer(*ui.watchVideo);
  GameObject::create("TimeManager").addComponent<level::TimeManager>(state);
  GameObject& controller = GameObject::create("GameManager");
  controller.setTag("GameManager");
  auto& manager = controller.addComponent<level::GameManager>(state);
  buttons.levelController = &manager;
  setUpController(manager, data, ui, state);
  const presentation::LevelCameras cameras = presentation::buildLevelCameras(kMiniMapLayers, state);
  followSelectedBoat(cameras, data);
  connectLevelEvents(manager, ui, cameras, buttons, state);

  bindSteering(*ui.left, &manager, true);
  bindSteering(*ui.right, &manager, false);
  bindButton(*ui.pauseButton, &buttons, &menus::ButtonsHandler::Pause_Pressed);
  bindButton(*ui.resumeButton, &buttons, &menus::ButtonsHandler::Resume_Pressed);
  for (platform::Button* home : ui.homeButtons)
    bindButton(*home, &buttons, &menus::ButtonsHandler::Home_Pressed);
  for (platform::Button* replay : ui.replayButtons)
    bindButton(*replay, &buttons, &menus::ButtonsHandler::Replay_Pressed);
  bindButton(*ui.nextButton, &buttons, &menus::ButtonsHandler::Next_Pressed);
  if (ui.completePage) {
    bindEvent(ui.completePage->onMoreGames, &buttons, &menus::ButtonsHandler::MoreGames_Pressed);
  }
  buttons.FactPage = &menus::buildFactPage(ui.levelComplete->transform().root().gameObject());
}

}  // namespace scenes
