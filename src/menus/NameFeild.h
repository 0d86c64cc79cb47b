// The driver-name field: two labels showing the stored name, edited through the on-screen
// keyboard.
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

  // Opens the keyboard on an empty name; the name typed is stored once the keyboard is done.
  void OnkeyButtons();

  void Start() override;
  void Update() override;
  void OnGUI(platform::GuiPass pass) override;
  void OnDestroy() override;

 private:
  bool editing_ = false;  // the keyboard was opened on this field and is not done yet
  unsigned long opening_ = 0;
};

}  // namespace menus
