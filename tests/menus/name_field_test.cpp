// The driver-name field following the on-screen keyboard.
#include <gtest/gtest.h>

#include "menus/NameFeild.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"

namespace {

using menus_test::RunningGame;

TEST(NameField, ShowsALongNameTypedInOneEditAndIgnoresEditsUntilReopened) {
  RunningGame game;
  platform::PlayerPrefs::SetString("DriverName", "Mara");
  game.open("MenuScene");
  game.frame();
  auto& field = game.component<menus::NameFeild>("NameFeild");
  EXPECT_EQ(field.StringToEdit, "Mara");
  EXPECT_FALSE(field.keyboard->active);
  game.run(2.0f);
  game.press(scenes::menu_names::kEditName);
  ASSERT_TRUE(field.keyboard->active);
  field.keyboard->type("Captain Bob1");
  game.frame();
  game.frame();
  EXPECT_EQ(field.StringToEdit, "Captain Bob1");
  EXPECT_EQ(field.NameMain->text, "Captain Bob1");
  field.keyboard->deleteBackward();
  game.frame();
  EXPECT_EQ(field.StringToEdit, "Captain Bob1");

  game.press(scenes::menu_names::kEditName);
  game.frame();
  EXPECT_EQ(field.StringToEdit, "");
  field.keyboard->type("Ann");
  game.frame();
  EXPECT_EQ(field.StringToEdit, "Ann");
  EXPECT_FALSE(platform::PlayerPrefs::GetString("DriverName") == "Ann");
}

TEST(NameField, FinishingWithAnEmptyTextFallsBackToTheStoredName) {
  RunningGame game;
  platform::PlayerPrefs::SetString("DriverName", "Mara");
  game.open("MenuScene");
  game.run(2.0f);
  game.press(scenes::menu_names::kEditName);
  auto& field = game.component<menus::NameFeild>("NameFeild");
  field.keyboard->finish();
  game.frame();
  EXPECT_EQ(field.StringToEdit, "Mara");
}

TEST(NameField, ANameTypedAndFinishedIsTheCaptainNameAfterARelaunch) {
  platform::MemorySettingsStore settings;
  {
    RunningGame game(settings);
    game.open("MenuScene");
    game.run(2.0f);
    game.press(scenes::menu_names::kEditName);
    auto& field = game.component<menus::NameFeild>("NameFeild");
    field.keyboard->type("Ann");
    field.keyboard->finish();
    game.frame();
    game.frame();
    EXPECT_EQ(field.NameMain->text, "Ann");
  }
  RunningGame relaunched(settings);
  relaunched.open("MenuScene");
  relaunched.frame();
  relaunched.frame();
  EXPECT_EQ(relaunched.component<menus::NameFeild>("NameFeild").NameMain->text, "Ann");
}

TEST(NameField, TextTypedIntoAnotherFieldIsNeverTheCaptainName) {
  RunningGame game;
  platform::PlayerPrefs::SetString("DriverName", "Mara");
  game.open("MenuScene");
  game.run(2.0f);
  auto& field = game.component<menus::NameFeild>("NameFeild");
  // Another field opens the keyboard while the captain name is not being edited...
  platform::TouchScreenKeyboard& other = platform::TouchScreenKeyboard::open("Satoshi");
  other.type("99");
  game.frame();
  other.finish();
  game.frame();
  game.frame();
  EXPECT_EQ(field.NameMain->text, "Mara");
  // ...or takes it over in the middle of an edit.
  game.press(scenes::menu_names::kEditName);
  field.keyboard->type("Bo");
  game.frame();
  platform::TouchScreenKeyboard::open("Satoshi").finish();
  game.frame();
  game.frame();
  EXPECT_EQ(field.NameMain->text, "Mara");
  EXPECT_EQ(platform::PlayerPrefs::GetString("DriverName"), "Mara");
}

}  // namespace
