// Following the keyboard's text into the driver name while it is edited, and keeping the name
// once the keyboard is done.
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
  // The keyboard is shared: text typed into another field is not this name.
  if (!keyboard || !editing_) return;
  if (keyboard->opening() != opening_) {
    editing_ = false;
    StringToEdit = platform::PlayerPrefs::GetString(kDriverNameKey);
    return;
  }
  if (StringToEdit.size() <= kMaxFollowedLength) StringToEdit = keyboard->text;
  if (keyboard->done) {
    editing_ = false;
    if (keyboard->text.empty()) {
      StringToEdit = platform::PlayerPrefs::GetString(kDriverNameKey);
    } else {
      platform::PlayerPrefs::SetString(kDriverNameKey, StringToEdit);
    }
  }
}

void NameFeild::OnkeyButtons() {
  keyboard = &platform::TouchScreenKeyboard::open();
  editing_ = true;
  opening_ = keyboard->opening();
  keyboard->text.clear();
  StringToEdit.clear();
  if (Name) Name->text.clear();
}

}  // namespace menus
