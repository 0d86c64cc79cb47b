// Settings-key names of the menus and rewards, and the choices carried from one scene to the next.
#pragma once

#include <string>
#include <string_view>

namespace state {

class StaticVariables {
 public:
  static constexpr std::string_view prefs_Lvls = "a";
  static constexpr std::string_view DailyBonusData = "ShipDailyBonus";
  static constexpr std::string_view DailyBonusIndex = "DailyBonusIndex";
  static constexpr std::string_view FB_Like = "Fblike";
  static constexpr std::string_view Subscribe = "Subscribe";
  static constexpr std::string_view Follow = "Follow";
  static constexpr std::string_view DownloadGame = "DownloadGame";

  // Held in memory only: they start false, 0 or empty with every process.
  static std::string sv_LoadScene;  // scene the loading screen opens next
  static bool sv_goToLvl;           // open mode and level selection on entering the menu
  static bool sv_goToMenu;          // the menu is entered from the in-level home button
  static int my_levelSelected;      // 1 to 20
  static int my_shipSelected;       // 1 to 10
  static bool sv_levelComplete;
  static bool sv_levelFailed;
  static bool sv_soundOff;
};

}  // namespace state
