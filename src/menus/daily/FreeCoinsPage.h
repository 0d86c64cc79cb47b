// The free-coins page: 500 coins, once each, for opening three of the maker's social pages.
#pragma once

#include <string>
#include <string_view>

#include "menus/menu_links.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class FreeCoinsPage : public platform::Component {
 public:
  static constexpr int FreeCoins = 500;
  // The maker's pages, from the configuration.
  std::string FacebookLink = menuLinks().facebook;
  std::string YouTubeLink = menuLinks().youtube;
  std::string InstagramLink = menuLinks().instagram;

  platform::Ref<platform::Image> FB_Btn;
  platform::Ref<platform::Image> Subscibe_Btn;
  platform::Ref<platform::Image> Follow_Btn;
  platform::Ref<platform::Text> NoticeTxt;  // says when a page could not be opened

  static constexpr const char* kNotOpened =
      "The page could not be opened in your browser, so no coins yet. Try again.";

  FreeCoinsPage();

  void Start() override;

  void Fb_Like();
  void Subscribe();
  void Follow();
  void HidePage();

 private:
  // Pays once per key, and only when the page opened: adds the coins, stores "Done" and dims
  // the button.
  void TakeReward(std::string_view key, const std::string& link, platform::Image* button);
};

}  // namespace menus
