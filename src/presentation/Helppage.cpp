// The tutorial prompts of level 1 and the taps that move them on.
#include "presentation/Helppage.h"

#include "level/GameManager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/tween_facade.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui_motion.h"
#include "state/StaticVariables.h"

namespace presentation {

namespace {

using platform::GameObject;
using platform::Ref;

constexpr int kTutorialLevel = 1;
constexpr float kFirstPromptDelay = 1.0f;
constexpr float kNextPromptDelay = 3.0f;

// The lever hand starts low on the lever and slides up and down it.
const platform::Vector2 kLeverHandStart{0.0f, -100.0f};
constexpr float kLeverHandY = 20.0f;
constexpr float kLeverHandSeconds = 0.75f;
constexpr float kLeverHandDelay = 0.5f;
// The drag hand swipes across the middle of the screen.
const platform::Vector2 kDragHandStart{-300.0f, -100.0f};
constexpr float kDragHandX = 300.0f;
constexpr float kDragHandSeconds = 1.0f;
constexpr float kDragHandDelay = 0.1f;

bool inTutorial() {
  return state::StaticVariables::my_levelSelected == kTutorialLevel;
}

void show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

void stopTweens(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) platform::Tween::cancel(*o);
}

}  // namespace

Helppage::Helppage(level::LevelState& state) : level::LevelPart(state) {
  bindOperation("BasicHelp", [this] { BasicHelp(); });
  bindOperation("ShowHelpForSteer", [this] { ShowHelpForSteer(); });
  bindOperation("ShowHelpForCamDrag", [this] { ShowHelpForCamDrag(); });
}

void Helppage::Awake() {
  show(Hand_Ster, false);
  show(Hand_Slid, false);
  show(WarningSet, false);
}

void Helppage::Start() {
  Help_Over = false;
  if (!inTutorial() || state::StaticVariables::sv_levelComplete ||
      state::StaticVariables::sv_levelFailed)
    return;
  tapcount = 0;
  Invoke("BasicHelp", kFirstPromptDelay);
}

void Helppage::BasicHelp() {
  showPrompt("Drive the Boat to the port within the time limit");
  platform::Time::setTimeScale(0.0f);
}

void Helppage::On_Touch_Normal() {
  platform::Time::setTimeScale(1.0f);
  switch (tapcount++) {
    case 0:
      if (level::GameManager* manager = state_.gameManager.get()) manager->MyCarGui_Come();
      GoDrag();
      break;
    case 1:
      GoDrag();
      Invoke("ShowHelpForSteer", kNextPromptDelay);
      break;
    case 2:
      GoDrag();
      Invoke("ShowHelpForCamDrag", kNextPromptDelay);
      break;
    case 3:
      CloseHelpPage();
      break;
    default:
      // The page is closed by now; nothing counts past the last prompt.
      tapcount = 4;
      break;
  }
}

void Helppage::ShowHelpForAccelarator() {
  // The release after the drop comes behind the complete page: no lever lesson then.
  if (!inTutorial() || state::StaticVariables::sv_levelComplete) return;
  showPrompt("\n1.Use Lever to move Boat forward/backward");
  placeHand(LeverFrame, kLeverHandStart);
  if (GameObject* hand = Hand_Slid.get()) {
    presentation::moveAnchoredTo(*hand, platform::Axes::Y, kLeverHandY, kLeverHandSeconds)
        .setDelay(kLeverHandDelay)
        .setLoopPingPong();
  }
}

void Helppage::ShowHelpForSteer() {
  if (!inTutorial()) return;
  show(WarningSet, true);
  stopTweens(Hand_Slid);
  show(Hand_Slid, false);
  if (platform::Text* text = MaterInst.get())
    text->text = "Use Left and Right Buttons to turn Boat";
}

void Helppage::ShowHelpForCamDrag() {
  if (!inTutorial()) return;
  showPrompt("Tap and drag to change Camera View.");
  placeHand(DragFrame, kDragHandStart);
  if (GameObject* hand = Hand_Slid.get()) {
    presentation::moveAnchoredTo(*hand, platform::Axes::X, kDragHandX, kDragHandSeconds)
        .setDelay(kDragHandDelay)
        .setLoopPingPong();
  }
}

void Helppage::GoDrag() {
  stopTweens(Hand_Slid);
  stopTweens(Hand_Ster);
  show(Hand_Slid, false);
  show(Hand_Ster, false);
  show(WarningSet, false);
}

void Helppage::CloseHelpPage() {
  GoDrag();
  gameObject().setActive(false);
}

void Helppage::showPrompt(const char* text) {
  show(WarningSet, true);
  if (platform::Text* label = MaterInst.get()) label->text = text;
}

void Helppage::placeHand(const Ref<GameObject>& frame, platform::Vector2 position) {
  GameObject* hand = Hand_Slid.get();
  if (!hand) return;
  stopTweens(Hand_Slid);
  if (GameObject* f = frame.get()) hand->transform().setParent(&f->transform(), false);
  if (auto* rect = hand->getComponent<platform::RectTransform>()) rect->anchoredPosition = position;
  hand->setActive(true);
}

}  // namespace presentation
