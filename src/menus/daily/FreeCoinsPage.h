// The free-coins page: 500 coins, once each, for visiting three of the maker's social pages.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class FreeCoinsPage : public platform::Component {
 public:
  static constexpr int FreeCoins = 500;
  // The maker's pages, from the configuration.
  std::string FacebookLink;
  std::string YouTubeLink;
  std::string InstagramLink;

  platform::Ref<platform::Image> FB_Btn;
  platform::Ref<platform::Image> Subscibe_Btn;
  platform::Ref<platform::Image> Follow_Btn;

  FreeCoinsPage();

  void Start() override;

  void Fb_Like();
  void Subscribe();
  void Follow();
  void HidePage();

 private:
  // Pays once per key: opens the page, adds the coins, stores "Done" and dims the button.
  void TakeReward(std::string_view key, const std::string& link, platform::Image* button);
};

}  // namespace menus
