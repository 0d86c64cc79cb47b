// The agent-driver dialogue at the start of a level, and the two lines for a completed level.
// Each speaker shows once it has something to say.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace presentation {

class InfoPlayerSuggest : public platform::Component {
 public:
  // Found by the names "DriverPic", "AgentPic", "Driver_Text" and "Agent_Text".
  platform::Ref<platform::GameObject> DriverPic;
  platform::Ref<platform::GameObject> AgentPic;
  platform::Ref<platform::Text> DriverParah;
  platform::Ref<platform::Text> AgentParah;
  // While this is shown (the tutorial's prompt), the dialogue gives way to it.
  platform::Ref<platform::GameObject> yieldTo;

  InfoPlayerSuggest();

  void Start() override;
  void Update() override;

  void AgntInstruct_LC();
  void DrivrReply_LC();

 private:
  void DriverReply();
  void EndDialogue();
};

}  // namespace presentation
