// The addresses the menu opens in the browser: the maker's games and the free-coins offers'
// pages, as the [links] table of config/game.toml names them.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace menus {

struct MenuLinks {
  std::string moreGames = "https://github.com/satsferry/satsferry#readme";
  std::string facebook =
      "https://www.facebook.com/sharer/"
      "sharer.php?u=https%3A%2F%2Fgithub.com%2Fsatsferry%2Fsatsferry";
  std::string youtube = "https://www.youtube.com/results?search_query=sats+ferry";
  std::string instagram = "https://www.instagram.com/explore/tags/satsferry/";
};

// The links in `file` over the defaults; an error text naming the file and the setting when one
// is not an http or https address (empty turns the offer off).
std::variant<MenuLinks, std::string> loadMenuLinks(const std::filesystem::path& file);

// The links this run uses: the defaults until a run sets its own.
const MenuLinks& menuLinks();
void setMenuLinks(MenuLinks links);

}  // namespace menus
