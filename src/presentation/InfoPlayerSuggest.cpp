// The start dialogue: the agent's order at once, the driver's answer at 2 s, both gone at 5 s or
// as soon as a tutorial prompt needs the screen.
#include "presentation/InfoPlayerSuggest.h"

#include <string_view>

#include "platform/engine/game_object.h"

namespace presentation {

namespace {

constexpr float kReplyDelay = 2.0f;
constexpr float kEndDelay = 5.0f;

platform::Text* labelNamed(std::string_view name) {
  platform::GameObject* object = platform::GameObject::find(name);
  return object ? object->getComponent<platform::Text>() : nullptr;
}

void say(const platform::Ref<platform::Text>& label, const char* text) {
  if (platform::Text* l = label.get()) l->text = text;
}

void showPortrait(const platform::Ref<platform::GameObject>& portrait, bool shown) {
  if (platform::GameObject* p = portrait.get()) p->setActive(shown);
}

}  // namespace

InfoPlayerSuggest::InfoPlayerSuggest() {
  bindOperation("DriverReply", [this] { DriverReply(); });
  bindOperation("EndDialogue", [this] { EndDialogue(); });
}

void InfoPlayerSuggest::Start() {
  if (!DriverPic) DriverPic = platform::GameObject::find("DriverPic");
  if (!AgentPic) AgentPic = platform::GameObject::find("AgentPic");
  if (!DriverParah) DriverParah = labelNamed("Driver_Text");
  if (!AgentParah) AgentParah = labelNamed("Agent_Text");
  say(AgentParah, "Hai..You have to pickup the crowd.\nDrop at the destination.");
  showPortrait(DriverPic, false);
  Invoke("DriverReply", kReplyDelay);
  Invoke("EndDialogue", kEndDelay);
}

void InfoPlayerSuggest::Update() {
  if (platform::GameObject* prompt = yieldTo.get(); prompt && prompt->activeInHierarchy()) {
    CancelInvoke();
    EndDialogue();
  }
}

void InfoPlayerSuggest::AgntInstruct_LC() {
  say(AgentParah, "Well Done!\nYou did GoodJob.");
}

void InfoPlayerSuggest::DrivrReply_LC() {
  say(DriverParah, "Thanku..Boss");
}

void InfoPlayerSuggest::DriverReply() {
  say(DriverParah, "Ok..Boss..I will.\nCan you guide me the route.");
  showPortrait(DriverPic, true);
}

void InfoPlayerSuggest::EndDialogue() {
  say(AgentParah, "");
  say(DriverParah, "");
  showPortrait(DriverPic, false);
  showPortrait(AgentPic, false);
}

}  // namespace presentation
