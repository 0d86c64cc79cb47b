// Reading the [links] table and keeping the run's links.
#include "menus/menu_links.h"

#include <toml++/toml.h>

namespace menus {

namespace {

// The one set of links is built with the struct's defaults on first use. Both accessors go through
// it, so a reference taken from menuLinks shows what a later setMenuLinks stores.
MenuLinks& current() {
  static MenuLinks links;
  return links;
}

}  // namespace

std::variant<MenuLinks, std::string> loadMenuLinks(const std::filesystem::path& file) {
  toml::table root;
  try {
    root = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    return file.string() + ": " + std::string(error.description());
  }
  MenuLinks links;
  const std::pair<const char*, std::string*> settings[] = {{"links.more_games", &links.moreGames},
                                                           {"links.facebook", &links.facebook},
                                                           {"links.youtube", &links.youtube},
                                                           {"links.instagram", &links.instagram}};
  for (const auto& [path, into] : settings) {
    const auto node = root.at_path(path);
    // A setting that is absent keeps its default, so a file may name just some of the links, or
    // none.
    if (!node) continue;
    const auto value = node.value<std::string>();
    if (!value) return file.string() + ": " + path + " has the wrong type";
    if (!value->empty() && !value->starts_with("https://") && !value->starts_with("http://")) {
      return file.string() + ": " + path + " \"" + *value + "\" is not an http or https address";
    }
    *into = *value;
  }
  return links;
}

const MenuLinks& menuLinks() {
  return current();
}

void setMenuLinks(MenuLinks links) {
  current() = std::move(links);
}

}  // namespace menus
