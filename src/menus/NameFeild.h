// The driver-name field: two labels showing the name, edited through the on-screen keyboard.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/touch_screen_keyboard.h"

namespace menus {

class NameFeild : public platform::Component {
 public:
  static constexpr std::size_t kMaxFollowedLength = 9;

  NameFeild();

  platform::Ref<platform::Text> Name;
  platform::Ref<platform::Text> NameMain;
  std::string StringToEdit;
  platform::TouchScreenKeyboard* keyboard = nullptr;

  // Opens the keyboard on an empty name.
  void OnkeyButtons();

  void Start() override;
  void Update() override;
  void OnGUI(platform::GuiPass pass) override;
  void OnDestroy() override;
};

}  // namespace menus
