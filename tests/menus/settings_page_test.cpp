// The settings page: the sound switch's state, music and effects volume, fullscreen and graphics
// quality, kept in the settings store across a relaunch.
#include <gtest/gtest.h>

#include "menus/SettingsControls.h"
#include "platform/audio/audio.h"
#include "platform/render/render_settings.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"
#include "state/PlayerSettings.h"

namespace {

using menus_test::RunningGame;
using platform::AudioGroup;
using platform::GraphicsQuality;
namespace names = scenes::menu_names;

// Checks the settings page from three sides: the captions on its controls, the audio and display
// state they change, and the values that a second game reads back from the same store. This helper
// brings a game to the open page. The daily page has to be up after the three seconds, since
// pressing its close button fails the test when that control is not active. The audio and display
// values are static and outlive a RunningGame, so the relaunch test puts them back by hand.
void openSettings(RunningGame& game) {
  game.open("MenuScene");
  game.run(3.0f);
  game.press("DailyCloseButton");
  game.press(names::kSettings);
  game.run(1.5f);
}

// Reads the caption from a Text at or below the named object; the control must have one, as the
// result is dereferenced unchecked.
std::string captionOf(RunningGame& game, const char* control) {
  return game.object(control).getComponentInChildren<platform::Text>(true)->text;
}

TEST(SettingsPage, TheSoundSwitchShowsWhetherTheSoundIsOn) {
  RunningGame game;
  openSettings(game);
  EXPECT_EQ(captionOf(game, names::kSoundAlt), "ON");
  game.press(names::kSoundAlt);
  EXPECT_EQ(captionOf(game, names::kSoundAlt), "OFF");
  EXPECT_EQ(platform::Audio::masterVolume(), 0.0f);
  game.press(names::kSoundAlt);
  EXPECT_EQ(captionOf(game, names::kSoundAlt), "ON");
}

TEST(SettingsPage, VolumesFullscreenAndQualityAreAppliedStoredAndKeptAcrossARelaunch) {
  platform::MemorySettingsStore settings;
  {
    RunningGame game(settings);
    openSettings(game);
    EXPECT_EQ(captionOf(game, names::kFullscreen), "OFF");
    EXPECT_EQ(captionOf(game, names::kQuality), "HIGH");
    // Sliders run in percent while the audio groups take a fraction, so 40 becomes 0.4 and 75
    // becomes 0.75.
    game.component<platform::Slider>(names::kMusicVolume).setValue(40.0f);
    game.component<platform::Slider>(names::kEffectsVolume).setValue(75.0f);
    game.press(names::kFullscreen);
    // One press moves the quality from high to low; the order goes on to medium and then back to
    // high.
    game.press(names::kQuality);
    game.frame();
    EXPECT_FLOAT_EQ(platform::Audio::groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(platform::Audio::groupVolume(AudioGroup::Effects), 0.75f);
    EXPECT_TRUE(platform::DisplayChoice::fullscreen);
    EXPECT_EQ(platform::DisplayChoice::quality, GraphicsQuality::Low);
    EXPECT_EQ(platform::QualitySettings::antiAliasing, 0) << "the renderer draws plain at once";
    EXPECT_EQ(captionOf(game, names::kFullscreen), "ON");
    EXPECT_EQ(captionOf(game, names::kQuality), "LOW");
    EXPECT_EQ(game.component<platform::Text>("QualityDetail").text,
              "no anti-aliasing");
  }
  // A new process starts from the defaults, then reads the store.
  platform::DisplayChoice::fullscreen = false;
  platform::DisplayChoice::quality = GraphicsQuality::High;
  // RunningGame resets the master volume but not the group volumes; without this line the 0.4
  // below could be left over from the first game instead of coming from the store.
  platform::Audio::setGroupVolume(AudioGroup::Music, 1.0f);
  RunningGame relaunched(settings);
  // No scene is open yet: the constructor's Load alone has applied the stored values.
  EXPECT_FLOAT_EQ(platform::Audio::groupVolume(AudioGroup::Music), 0.4f);
  EXPECT_TRUE(platform::DisplayChoice::fullscreen);
  EXPECT_EQ(platform::DisplayChoice::quality, GraphicsQuality::Low);
  openSettings(relaunched);
  auto& controls = relaunched.component<menus::SettingsControls>("Sett_Setup");
  EXPECT_EQ(controls.musicValue->text, "40%");
  EXPECT_EQ(controls.effectsValue->text, "75%");
  EXPECT_FLOAT_EQ(controls.musicSlider->value(), 40.0f);
  // Medium after low, then high, then low again.
  relaunched.press(names::kQuality);
  EXPECT_EQ(state::PlayerSettings::Quality(), GraphicsQuality::Medium);
  EXPECT_EQ(platform::antiAliasingSamples(GraphicsQuality::Medium), 2);
  // F11 in the window flips the choice; it is stored too.
  platform::DisplayChoice::fullscreen = false;
  // The store still holds true from the first game, so reading false afterwards shows that the
  // current display choice was written.
  state::PlayerSettings::KeepDisplayChoice();
  EXPECT_FALSE(state::PlayerSettings::Fullscreen());
}

TEST(SettingsPage, StoredValuesOutOfRangeCountAsTheNearestAllowed) {
  platform::MemorySettingsStore settings;
  RunningGame game(settings);
  platform::PlayerPrefs::SetInt(state::PlayerSettings::MusicVolumeKey, 250);
  platform::PlayerPrefs::SetInt(state::PlayerSettings::EffectsVolumeKey, -3);
  platform::PlayerPrefs::SetInt(state::PlayerSettings::QualityKey, 9);
  platform::PlayerPrefs::SetString(state::PlayerSettings::FullscreenKey, "yes");
  // The constructor already loaded the empty store, so the values written since then need a second
  // Load. It brings 250 down to 100, -3 up to 0 and quality 9 to High, and the text "yes" leaves
  // fullscreen off.
  state::PlayerSettings::Load();
  EXPECT_EQ(state::PlayerSettings::MusicVolume(), 100);
  EXPECT_EQ(state::PlayerSettings::EffectsVolume(), 0);
  EXPECT_EQ(state::PlayerSettings::Quality(), GraphicsQuality::High);
  EXPECT_FALSE(platform::DisplayChoice::fullscreen);
}

}  // namespace
