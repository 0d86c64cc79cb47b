// Laying out the level selection: a top bar, three level buttons a page, paging arrows at the
// sides and the play button under the right thumb.
#include "scenes/menu/level_selection_page.h"

#include <string>

#include "platform/audio/clip_names.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "scenes/menu/menu_names.h"
#include "scenes/menu/menu_widgets.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace scenes {

using widgets::addImage;
using widgets::makeElement;
using widgets::makeGroup;
using widgets::makePanel;

namespace {

using platform::GameObject;
using platform::Vector2;
namespace theme = widgets::theme;
namespace names = menu_names;

const Vector2 kLevelSize{210.0f, 230.0f};
constexpr float kLevelSpacing = 250.0f;
constexpr float kTopBarHeight = 120.0f;
const ButtonLook kArrow{"circle", theme::kTile, "", theme::kSmall};

std::string pageName(int page) {
  const int first = page * menus::LevelSelectionManager::kLevelsPerPage + 1;
  const int last = std::min(first + menus::LevelSelectionManager::kLevelsPerPage - 1,
                            menus::LevelSelectionManager::kLevelCount);
  return "Page_" + std::to_string(first) + "-" + std::to_string(last);
}

ButtonLook withIcon(ButtonLook look, const char* icon) {
  look.icon = icon;
  return look;
}

void buildLevelButton(int level, GameObject& page, float x, menus::LevelSelectionManager& pager) {
  const std::string number = std::to_string(level);
  GameObject& glow = makeElement("Glow" + number, page, theme::kCentre, {x, 0.0f},
                                 kLevelSize + Vector2{26.0f, 26.0f});
  addImage(glow, "frame", theme::kGold).raycastTarget = false;
  platform::Button& button =
      makeMenuButton(names::kLevelPrefix + number, page, theme::kCentre, {x, 0.0f}, kLevelSize, "",
                     {"button", theme::kBlue, "", theme::kBody}, [] {});
  GameObject& object = button.gameObject();
  widgets::makeLabel("Number", object, theme::kCentre, {0.0f, 20.0f}, {200.0f, 120.0f}, number,
                     96.0f)
      .bold = true;
  widgets::makeLabel("Caption", object, theme::kCentre, {0.0f, -70.0f}, {200.0f, 40.0f}, "LEVEL",
                     theme::kSmall)
      .color = theme::kPale;
  GameObject& lock = makeElement("Lock" + number, object, theme::kCentre, {0.0f, 0.0f}, kLevelSize);
  addImage(lock, "button", theme::kLocked).raycastTarget = false;
  // A badge on the top right corner, so the number stays readable under the dimming.
  GameObject& badge =
      makeElement("LockBadge", lock, theme::kCentre, {100.0f, 108.0f}, {60.0f, 60.0f});
  addImage(badge, "circle", theme::kCard).raycastTarget = false;
  GameObject& padlock = makeElement("Padlock", badge, theme::kCentre, {0.0f, 0.0f}, {40.0f, 40.0f});
  addImage(padlock, "lock", theme::kPale).raycastTarget = false;

  auto& sprites = object.addComponent<menus::LevelSpriteChange>();
  sprites.levelImage = object.getComponent<platform::Image>();
  sprites.lockImg = &lock;
  sprites.Glowimg = &glow;
  pager.Lockobj.emplace_back(lock);
  button.onClick.addListener([&pager, &sprites, level] {
    pager.levelClick(level);
    pager.hilieght(sprites);
  });
}

GameObject& buildPages(GameObject& setup, menus::LevelSelectionManager& pager) {
  GameObject& pages = makeElement("LevelPages", setup, theme::kCentre, {0.0f, -10.0f},
                                  {3.0f * kLevelSpacing, kLevelSize.y + 90.0f});
  for (int page = 0; page <= menus::LevelSelectionManager::kLastPage; ++page) {
    GameObject& sheet = makeGroup(pageName(page), pages);
    for (int slot = 0; slot < menus::LevelSelectionManager::kLevelsPerPage; ++slot) {
      const int level = page * menus::LevelSelectionManager::kLevelsPerPage + slot + 1;
      if (level > menus::LevelSelectionManager::kLevelCount) break;
      buildLevelButton(level, sheet, kLevelSpacing * static_cast<float>(slot - 1), pager);
    }
    widgets::makeLabel("Levelnumber", sheet, theme::kBottom, {0.0f, 10.0f}, {600.0f, 40.0f}, "",
                       theme::kSmall)
        .color = theme::kPale;
    // Until a page is opened by paging, only the one the pager points at shows.
    sheet.setActive(page == pager.lvlNumber);
  }
  pager.Levelsobj = &pages;
  pager.levelparent = &pages;
  return pages;
}

GameObject& buildLabelElement(const char* name, GameObject& parent, Vector2 anchor, Vector2 at,
                              Vector2 size, const std::string& text, float fontSize) {
  GameObject& element = makeElement(name, parent, anchor, at, size);
  widgets::makeLabel("Text", element, theme::kCentre, {0.0f, 0.0f}, size, text, fontSize).bold =
      true;
  return element;
}

}  // namespace

menus::LevelSelectionManager& buildLevelSelection(GameObject& canvas, menus::MenuManager& menu,
                                                  menus::ButtonsHandler& buttons,
                                                  menus::MenuRun& run) {
  GameObject& mask = makePanel("LvlSelMask", canvas, theme::kShade);
  menu.lvlSelMask = &mask;
  GameObject& setup = makeGroup("LvlSel_Setup", canvas);
  menu.LvlSel_Setup = &setup;
  auto& pager =
      GameObject::create("LevelSelectionManager").addComponent<menus::LevelSelectionManager>(run);
  menu.levelSelection = &pager;
  auto& swipe = pager.gameObject().addComponent<platform::AudioSource>();
  swipe.clip = platform::clips::kSwipe;
  pager.Swipe_BS = &swipe;

  GameObject& bar = makeElement("TopBar", setup, theme::kTop, {0.0f, -0.5f * kTopBarHeight},
                                {4000.0f, kTopBarHeight});
  addImage(bar, "", theme::kShade);
  platform::Button& back =
      makeMenuButton(names::kLevelsBack, setup, theme::kTopLeft, {80.0f, -60.0f}, {96.0f, 96.0f},
                     "", withIcon(kArrow, "home"), [&buttons, &pager] {
                       buttons.Back_LS_Pressed();
                       pager.Back_Pressed();
                     });
  // The coins sit under the top bar: its middle is the balance header's, and its right end is too
  // narrow for a coin count beside it on a 16:9 screen.
  constexpr float kCoinsY = -(kTopBarHeight + 45.0f);
  GameObject& coins =
      buildLabelElement("CoinsBadge", setup, theme::kTopRight, {-150.0f, kCoinsY}, {240.0f, 70.0f},
                        std::to_string(state::StoreManager::GetCash()) + " coins", theme::kBody);
  // The title heads the frame: the top bar holds the balance header as well.
  GameObject& frame = makeElement("PageFrame", setup, theme::kCentre, {0.0f, 0.0f},
                                  {3.0f * kLevelSpacing + 20.0f, 350.0f});
  addImage(frame, "panel", theme::kCard).raycastTarget = false;
  GameObject& title = buildLabelElement("LevelsTitle", setup, theme::kCentre, {0.0f, 145.0f},
                                        {600.0f, 56.0f}, "SELECT LEVEL", 42.0f);
  platform::Button& prev =
      makeMenuButton(names::kPrevPage, setup, theme::kLeft, {90.0f, 0.0f}, {110.0f, 110.0f}, "",
                     withIcon(kArrow, "arrow_left"), [&buttons, &pager] {
                       buttons.Btn_Sound();
                       pager.PrevTruck();
                     });
  platform::Button& next =
      makeMenuButton(names::kNextPage, setup, theme::kRight, {-90.0f, 0.0f}, {110.0f, 110.0f}, "",
                     withIcon(kArrow, "arrow_right"), [&buttons, &pager] {
                       buttons.Btn_Sound();
                       pager.NextTruck();
                     });
  platform::Button& play = makeMenuButton(
      names::kPlayLevel, setup, theme::kBottomRight, {-190.0f, 90.0f}, {300.0f, 110.0f}, "PLAY",
      {"button", theme::kGreen, "", theme::kTitle}, [&buttons, &pager] {
        buttons.Btn_Sound();
        pager.GotoShipSelection();
      });
  pager.Play_btn = &play.gameObject();
  GameObject& hint = buildLabelElement("LevelsHint", setup, theme::kBottom, {0.0f, 40.0f},
                                       {600.0f, 50.0f}, "Tap a level, then play", theme::kSmall);
  const int unlocked = platform::PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls, 1);
  GameObject& progress =
      buildLabelElement("UnlockedLabel", setup, theme::kBottomLeft, {190.0f, 100.0f},
                        {320.0f, 60.0f}, std::to_string(unlocked) + " / 20 open", theme::kBody);
  GameObject& pages = buildPages(setup, pager);

  for (int page = 0; page <= menus::LevelSelectionManager::kLastPage; ++page) {
    GameObject& icon = makeElement("PageIcon" + std::to_string(page + 1), setup, theme::kTopLeft,
                                   {190.0f, -60.0f}, {64.0f, 64.0f});
    addImage(icon, "star", theme::kGold).raycastTarget = false;
    menu.Levels_Icons.emplace_back(icon);
  }
  GameObject& coin =
      makeElement("CoinIcon", setup, theme::kTopRight, {-290.0f, kCoinsY}, {56.0f, 56.0f});
  addImage(coin, "coin", theme::kGold).raycastTarget = false;
  menu.LevelSel_Btns = {&title,
                        &prev.gameObject(),
                        &next.gameObject(),
                        &play.gameObject(),
                        &back.gameObject(),
                        &frame,
                        &hint,
                        &progress,
                        &pages,
                        &bar,
                        &coins,
                        &coin};
  return pager;
}

}  // namespace scenes
