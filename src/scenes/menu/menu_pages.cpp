// Laying out the menu pages on a 1280x720 reference canvas; every page keeps within 1100 x 640
// units so that it fits 4:3 and 20:9 screens as well.
#include "scenes/menu/menu_pages.h"

#include "menus/SettingsControls.h"
#include "scenes/menu/menu_names.h"
#include "scenes/menu/menu_widgets.h"
#include "widgets/elements.h"
#include "widgets/fill_slider.h"
#include "widgets/page_parts.h"
#include "widgets/safe_area.h"
#include "widgets/theme.h"

namespace scenes {

using widgets::addImage;
using widgets::makeElement;
using widgets::makeGroup;
using widgets::makePanel;

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace theme = widgets::theme;
namespace names = menu_names;

const ButtonLook kRound{"circle", theme::kTile, "", theme::kSmall};
const ButtonLook kGreenButton{"button", theme::kGreen, "", theme::kTitle};
const ButtonLook kBlueButton{"button", theme::kBlue, "", theme::kBody};
const ButtonLook kRedButton{"button", theme::kRed, "", theme::kBody};
// A green answer beside a red one, at the same size.
const ButtonLook kGreenAnswer{"button", theme::kGreen, "", theme::kBody};
const Vector2 kRoundSize{104.0f, 104.0f};

ButtonLook withIcon(ButtonLook look, const char* icon) {
  look.icon = icon;
  return look;
}

// A round button with its icon and a word under it.
ButtonLook roundButton(const char* icon, const char* below,
                       platform::Vector4 iconColour = theme::kWhite) {
  ButtonLook look = withIcon(kRound, icon);
  look.below = below;
  look.iconColour = iconColour;
  return look;
}

void buildTitlePage(GameObject& canvas, const MenuControllers& c) {
  GameObject& page = makeGroup("TitlePage", canvas);
  GameObject& logo =
      makeElement("TitleLogo", page, theme::kCentre, {0.0f, 120.0f}, {900.0f, 140.0f});
  widgets::makeLabel("Text", logo, theme::kCentre, {0.0f, 0.0f}, {900.0f, 140.0f}, "SATS FERRY",
                     theme::kHeadline)
      .bold = true;
  platform::Button& go =
      makeMenuButton(names::kContinue, page, theme::kBottom, {0.0f, 130.0f}, {380.0f, 110.0f},
                     "TAP TO START", kGreenButton, [&b = c.buttons] { b.Continue_Pressed(); });
  c.menu.PreMenu_Btns = {&go.gameObject(), &logo};
}

GameObject& buildNameCard(GameObject& parent, const MenuControllers& c) {
  GameObject& card =
      makeElement("NameCard", parent, theme::kTopLeft, {250.0f, -285.0f}, {420.0f, 84.0f});
  addImage(card, "button", theme::kShade);
  widgets::makeLabel("Caption", card, theme::kLeft, {80.0f, 18.0f}, {140.0f, 30.0f}, "CAPTAIN",
                     20.0f)
      .color = theme::kGold;
  platform::Text& name = widgets::makeLabel("DriverName", card, theme::kLeft, {150.0f, -12.0f},
                                            {280.0f, 44.0f}, "", theme::kBody);
  name.align = platform::Text::Align::Left;
  makeMenuButton(names::kEditName, card, theme::kRight, {-44.0f, 0.0f}, {68.0f, 68.0f}, "",
                 withIcon(kRound, "check"), [&n = c.name, &b = c.buttons] {
                   b.Btn_Sound();
                   n.OnkeyButtons();
                 });
  c.name.NameMain = &name;
  return card;
}

void buildMainMenu(GameObject& canvas, const MenuControllers& c) {
  GameObject& page = makeGroup("Menu_Setup", canvas);
  c.menu.Menu_Setup = &page;
  GameObject& logo =
      makeElement("MenuLogo", page, theme::kTopLeft, {300.0f, -170.0f}, {540.0f, 130.0f});
  widgets::makeLabel("Title", logo, theme::kCentre, {0.0f, 16.0f}, {540.0f, 80.0f}, "SATS FERRY",
                     72.0f)
      .bold = true;
  widgets::makeLabel("Tagline", logo, theme::kCentre, {0.0f, -44.0f}, {540.0f, 40.0f},
                     "Harbour ferry runs that pay in sats", theme::kSmall)
      .color = theme::kPale;
  GameObject& nameCard = buildNameCard(page, c);
  platform::Button& play =
      makeMenuButton(names::kPlay, page, theme::kBottomRight, {-200.0f, 115.0f}, {320.0f, 140.0f},
                     "PLAY", kGreenButton, [&b = c.buttons] { b.Play_M_Pressed(); });
  platform::Button& settings =
      makeMenuButton(names::kSettings, page, theme::kBottomLeft, {90.0f, 90.0f}, kRoundSize, "",
                     roundButton("wheel", "SETTINGS"), [&b = c.buttons] { b.Settings_Pressed(); });
  platform::Button& sound =
      makeMenuButton(names::kSound, page, theme::kBottomLeft, {215.0f, 90.0f}, kRoundSize, "",
                     roundButton("sound_on", "SOUND"), [&b = c.buttons, &m = c.menu] {
                       b.Btn_Sound();
                       m.SwitchSound();
                     });
  c.menu.Btn_Sound = sound.gameObject()
                         .transform()
                         .children()
                         .front()
                         ->gameObject()
                         .getComponent<platform::Image>();
  platform::Button& more = makeMenuButton(
      names::kMoreGames, page, theme::kBottomLeft, {340.0f, 90.0f}, kRoundSize, "",
      roundButton("play", "MORE GAMES"), [&b = c.buttons] { b.MoreGames_Pressed(); });
  platform::Button& exit =
      makeMenuButton(names::kExit, page, theme::kBottomLeft, {465.0f, 90.0f}, kRoundSize, "",
                     roundButton("close", "EXIT"), [&b = c.buttons, &m = c.menu] {
                       b.Btn_Sound();
                       m.ShowExit(true);
                     });
  // The reward pages above the play button, where the right thumb rests.
  platform::Button& coins = makeMenuButton(
      names::kFreeCoins, page, theme::kBottomRight, {-90.0f, 275.0f}, kRoundSize, "",
      roundButton("coin", "FREE COINS", theme::kGold), [&b = c.buttons, &m = c.menu] {
        b.Btn_Sound();
        m.ShowFreeCoinsPage();
      });
  platform::Button& gifts = makeMenuButton(
      names::kGiftBoxes, page, theme::kBottomRight, {-215.0f, 275.0f}, kRoundSize, "",
      roundButton("star", "GIFTS", theme::kGold), [&b = c.buttons, rewards = c.rewards] {
        b.Btn_Sound();
        if (GameObject* giftBox = rewards->giftBox.get()) giftBox->setActive(true);
      });
  platform::Button& wheel = makeMenuButton(
      names::kWheel, page, theme::kBottomRight, {-340.0f, 275.0f}, kRoundSize, "",
      roundButton("ring", "SPIN & WIN", theme::kGold), [&b = c.buttons, rewards = c.rewards] {
        b.Btn_Sound();
        if (GameObject* wheel = rewards->wheel.get()) wheel->setActive(true);
      });
  c.menu.Menuu_Btns = {&logo,
                       &nameCard,
                       &play.gameObject(),
                       &settings.gameObject(),
                       &sound.gameObject(),
                       &more.gameObject(),
                       &exit.gameObject(),
                       &coins.gameObject(),
                       &gifts.gameObject(),
                       &wheel.gameObject()};
}

// A setting's name on the left of its row.
GameObject& makeSettingRow(const char* name, GameObject& page, float y, const char* caption) {
  GameObject& row = makeElement(name, page, theme::kCentre, {-170.0f, y}, {280.0f, 56.0f});
  platform::Text& label = widgets::makeLabel("Text", row, theme::kCentre, {0.0f, 0.0f},
                                             {280.0f, 56.0f}, caption, theme::kBody);
  label.align = platform::Text::Align::Left;
  return row;
}

// A switch on the right of a row; its caption shows the setting's state.
platform::Button& makeSettingSwitch(const char* name, GameObject& page, float y,
                                    std::function<void()> action) {
  return makeMenuButton(name, page, theme::kCentre, {150.0f, y}, {200.0f, 52.0f}, " ", kBlueButton,
                        std::move(action));
}

platform::Text& captionOf(platform::Button& button) {
  return *button.gameObject().getComponentInChildren<platform::Text>(true);
}

// A volume row: the slider and the percentage beside it.
GameObject& makeVolumeRow(const char* name, const char* sliderName, GameObject& page, float y,
                          const char* caption, platform::Ref<platform::Slider>& slider,
                          platform::Ref<platform::Text>& value) {
  GameObject& row = makeSettingRow(name, page, y, caption);
  platform::Slider& bar = widgets::makeFillSlider(sliderName, page, theme::kCentre, {110.0f, y},
                                                  {240.0f, 18.0f}, {theme::kTile, theme::kGold});
  bar.minValue = 0.0f;
  bar.maxValue = 100.0f;
  bar.wholeNumbers = true;
  slider = bar;
  value = widgets::makeLabel("Value", row, theme::kCentre, {460.0f, 0.0f}, {100.0f, 56.0f}, "",
                             theme::kSmall);
  return row;
}

void buildSettings(GameObject& canvas, const MenuControllers& c) {
  // A page over the menu: its backdrop dims the menu and takes the taps aimed at it.
  GameObject& page = widgets::makePanel("Sett_Setup", canvas, theme::kBackdrop);
  c.menu.Sett_Setup = &page;
  auto& controls = page.addComponent<menus::SettingsControls>();
  GameObject& card = widgets::makeCard("SettingsCard", page, theme::kCentre, {0.0f, -25.0f},
                                       {720.0f, 580.0f}, theme::kCard);
  GameObject& title =
      makeElement("SettingsTitle", page, theme::kCentre, {0.0f, 225.0f}, {560.0f, 70.0f});
  widgets::makeLabel("Text", title, theme::kCentre, {0.0f, 0.0f}, {560.0f, 70.0f}, "SETTINGS",
                     theme::kTitle)
      .bold = true;
  GameObject& soundRow = makeSettingRow("SoundRow", page, 160.0f, "Sound");
  platform::Button& soundSwitch =
      makeSettingSwitch(names::kSoundAlt, page, 160.0f, [&b = c.buttons, &s = c.sound] {
        b.Btn_Sound();
        s.ChangeTexture();
      });
  c.sound.stateLabel = captionOf(soundSwitch);
  GameObject& musicRow = makeVolumeRow("MusicRow", names::kMusicVolume, page, 100.0f, "Music",
                                       controls.musicSlider, controls.musicValue);
  GameObject& effectsRow = makeVolumeRow("EffectsRow", names::kEffectsVolume, page, 42.0f,
                                         "Effects", controls.effectsSlider, controls.effectsValue);
  GameObject& fullscreenRow = makeSettingRow("FullscreenRow", page, -16.0f, "Fullscreen");
  platform::Button& fullscreen =
      makeSettingSwitch(names::kFullscreen, page, -16.0f, [&b = c.buttons, &controls] {
        b.Btn_Sound();
        controls.ToggleFullscreen();
      });
  controls.fullscreenValue = captionOf(fullscreen);
  GameObject& qualityRow = makeSettingRow("QualityRow", page, -74.0f, "Graphics");
  platform::Button& quality =
      makeSettingSwitch(names::kQuality, page, -74.0f, [&b = c.buttons, &controls] {
        b.Btn_Sound();
        controls.NextQuality();
      });
  controls.qualityValue = captionOf(quality);
  platform::Text& detail = widgets::makeLabel("QualityDetail", page, theme::kCentre,
                                              {0.0f, -114.0f}, {640.0f, 30.0f}, "", 20.0f);
  detail.color = theme::kPale;
  controls.qualityDetail = detail;
  GameObject& nameRow = makeSettingRow("NameRow", page, -158.0f, "");
  platform::Text& name = *nameRow.getComponentInChildren<platform::Text>(true);
  c.name.Name = &name;
  platform::Button& rename =
      makeMenuButton("RenameButton", page, theme::kCentre, {150.0f, -158.0f}, {200.0f, 52.0f},
                     "RENAME", kBlueButton, [&b = c.buttons, &n = c.name] {
                       b.Btn_Sound();
                       n.OnkeyButtons();
                     });
  platform::Button& rate =
      makeMenuButton("RateButton", page, theme::kCentre, {-150.0f, -240.0f}, {240.0f, 72.0f},
                     "RATE US", kBlueButton, [&b = c.buttons] { b.RateNowPressed(); });
  platform::Button& back =
      makeMenuButton(names::kSettingsBack, page, theme::kCentre, {150.0f, -240.0f}, {240.0f, 72.0f},
                     "BACK", kRedButton, [&b = c.buttons] { b.Back_Sett_Pressed(); });
  c.menu.Sett_Btns = {&card,
                      &title,
                      &soundRow,
                      &soundSwitch.gameObject(),
                      &nameRow,
                      &rename.gameObject(),
                      &rate.gameObject(),
                      &back.gameObject(),
                      &musicRow,
                      &controls.musicSlider->gameObject(),
                      &effectsRow,
                      &controls.effectsSlider->gameObject(),
                      &fullscreenRow,
                      &fullscreen.gameObject(),
                      &qualityRow,
                      &quality.gameObject(),
                      &detail.gameObject()};
}

GameObject& buildChoicePanel(const char* name, const char* heading, GameObject& canvas) {
  GameObject& panel = makePanel(name, canvas, theme::kShade);
  widgets::makeLabel("Heading", panel, theme::kTop, {0.0f, widgets::safe_area::kTitleCentre},
                     {900.0f, 80.0f}, heading, theme::kTitle)
      .bold = true;
  return panel;
}

void buildChoiceCard(const char* name, GameObject& panel, const char* caption, const char* detail,
                     const char* icon, std::function<void()> action) {
  platform::Button& card =
      makeMenuButton(name, panel, theme::kCentre, {0.0f, 0.0f}, {420.0f, 280.0f}, "",
                     {"panel", theme::kBlue, "", theme::kBody}, std::move(action));
  GameObject& art =
      makeElement("Art", card.gameObject(), theme::kCentre, {0.0f, 50.0f}, {130.0f, 130.0f});
  addImage(art, icon).raycastTarget = false;
  // One line under the picture: a card's longest caption, "BAY HARBOUR", fits at this size.
  widgets::makeLabel("Caption", card.gameObject(), theme::kCentre, {0.0f, -55.0f}, {400.0f, 60.0f},
                     caption, 0.85f * theme::kTitle)
      .bold = true;
  widgets::makeLabel("Detail", card.gameObject(), theme::kCentre, {0.0f, -105.0f}, {400.0f, 40.0f},
                     detail, theme::kSmall)
      .color = theme::kPale;
}

void buildModePanels(GameObject& canvas, const MenuControllers& c,
                     std::function<void()> openLevels) {
  GameObject& mode = buildChoicePanel("ModePanel", "CHOOSE A MODE", canvas);
  buildChoiceCard(names::kModeCareer, mode, "CAREER", "Twenty harbour runs", "star",
                  [&b = c.buttons, &m = c.menu] {
                    b.Btn_Sound();
                    m.EnviSelection();
                  });
  makeMenuButton(names::kModeBack, mode, theme::kBottomLeft, {150.0f, 90.0f}, {220.0f, 84.0f},
                 "BACK", kRedButton, [&b = c.buttons, &m = c.menu] {
                   b.Btn_Sound();
                   m.Menuu_Come(menus::MenuManager::kMenuReturnDelay);
                 });
  c.menu.ModePanel = &mode;

  GameObject& environment = buildChoicePanel("EnvironmentPanel", "CHOOSE A HARBOUR", canvas);
  buildChoiceCard(names::kHarbour, environment, "BAY HARBOUR", "Ferries, barges and rings", "wheel",
                  [&b = c.buttons, openLevels = std::move(openLevels)] {
                    b.Btn_Sound();
                    openLevels();
                  });
  makeMenuButton(names::kEnvironmentBack, environment, theme::kBottomLeft, {150.0f, 90.0f},
                 {220.0f, 84.0f}, "BACK", kRedButton, [&b = c.buttons, &m = c.menu] {
                   b.Btn_Sound();
                   m.ModeSelection();
                 });
  c.menu.EnvironmentPanel = &environment;
}

void buildExitPage(GameObject& canvas, const MenuControllers& c) {
  GameObject& page = makePanel("ExitPage", canvas, theme::kShade);
  GameObject& card = widgets::makeCard("QuitPage", page, theme::kCentre, {0.0f, 0.0f},
                                       {560.0f, 320.0f}, theme::kCard);
  widgets::makeLabel("Question", card, theme::kCentre, {0.0f, 60.0f}, {520.0f, 80.0f},
                     "Leave the harbour?", 0.8f * theme::kTitle);
  makeMenuButton(names::kExitYes, card, theme::kCentre, {-130.0f, -70.0f}, {210.0f, 84.0f}, "YES",
                 kRedButton, [&b = c.buttons, &m = c.menu] {
                   b.Btn_Sound();
                   m.yesBtn();
                 });
  makeMenuButton(names::kExitNo, card, theme::kCentre, {130.0f, -70.0f}, {210.0f, 84.0f}, "NO",
                 kGreenAnswer, [&b = c.buttons, &m = c.menu] {
                   b.Btn_Sound();
                   m.ShowExit(false);
                 });
  // The dialog's resting place: where it is parked when the scene starts.
  GameObject& rest = makeElement("QuitPos2", page, theme::kCentre, {0.0f, 0.0f}, {1.0f, 1.0f});
  c.menu.exitpage = &page;
  c.menu.QuitPage = &card;
  c.menu.QuitPos2 = &rest;
  page.setActive(false);
}

void buildLoadingCover(GameObject& canvas, const MenuControllers& c) {
  GameObject& cover = makePanel("LoadingPanel", canvas, theme::kNight);
  widgets::makeLabel("Text", cover, theme::kCentre, {0.0f, 0.0f}, {600.0f, 80.0f}, "Loading...",
                     theme::kTitle);
  cover.setActive(false);
  c.menu.LoadingPanel = &cover;
}

}  // namespace

void buildMenuPages(GameObject& canvas, const MenuControllers& controllers,
                    std::function<void()> openLevels) {
  buildTitlePage(canvas, controllers);
  buildMainMenu(canvas, controllers);
  buildSettings(canvas, controllers);
  buildModePanels(canvas, controllers, std::move(openLevels));
}

void buildMenuCovers(GameObject& canvas, const MenuControllers& controllers) {
  buildExitPage(canvas, controllers);
  buildLoadingCover(canvas, controllers);
}

}  // namespace scenes
