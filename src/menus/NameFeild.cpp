// Following the keyboard's text into the driver name; the name itself is never stored.
#include "menus/NameFeild.h"

#include "platform/settings/player_prefs.h"

namespace menus {

namespace {

constexpr const char* kDriverNameKey = "DriverName";

}  // namespace

NameFeild::NameFeild() {
  bindOperation("OnkeyButtons", [this] { OnkeyButtons(); });
}

void NameFeild::OnDestroy() {
  if (keyboard) keyboard->active = false;
}

void NameFeild::Start() {
  StringToEdit = platform::PlayerPrefs::GetString(kDriverNameKey);
  keyboard = &platform::TouchScreenKeyboard::open(StringToEdit);
  keyboard->active = false;
}

void NameFeild::Update() {
  if (Name) Name->text = StringToEdit;
  if (NameMain) NameMain->text = StringToEdit;
}

void NameFeild::OnGUI(platform::GuiPass) {
  if (!keyboard) return;
  if (StringToEdit.size() <= kMaxFollowedLength) StringToEdit = keyboard->text;
  if (keyboard->done && keyboard->text.empty()) {
    StringToEdit = platform::PlayerPrefs::GetString(kDriverNameKey);
  }
}

void NameFeild::OnkeyButtons() {
  keyboard = &platform::TouchScreenKeyboard::open();
  keyboard->text.clear();
  StringToEdit.clear();
  if (Name) Name->text.clear();
}

}  // namespace menus
