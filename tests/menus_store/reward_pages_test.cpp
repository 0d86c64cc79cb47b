// The gift boxes, the free coins and the fact page.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus/daily/DailyBonus.h"
#include "menus/daily/FactPage.h"
#include "menus/daily/FreeCoinsPage.h"
#include "menus/daily/daily_pages.h"
#include "menus/daily/fact_page.h"
#include "menus/menu_links.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "platform/settings/player_prefs_x.h"
#include "platform/ui/controls.h"
#include "settings_fixture.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace menus_store_tests {
namespace {

using namespace menus::daily_names;

class RewardPages : public testing::Test {
 protected:
  menus::DailyRewardPages build() {
    platform::World::Batch batch(*game.world);
    return menus::buildDailyRewardPages(game.canvas(), {1, 2, 3, 4, 5, 6, 7});
  }
  FreshGame game;
};

TEST_F(RewardPages, GiftBoxesShowTheFirstOpenAndTheRestLockedAndClaimingPaysWhatItAnnounces) {
  const std::array<std::int32_t, 16> days{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  platform::PlayerPrefsX::SetIntArray(state::StaticVariables::DailyBonusData, days);
  platform::GameObject& page = *build().giftBox;
  page.setActive(true);
  game.run(0.02f);
  auto& bonus = *page.getComponent<menus::DailyBonus>();
  ASSERT_EQ(bonus.GiftBox.size(), 16u);
  for (std::size_t j = 0; j < 16; ++j) {
    const auto* box = bonus.GiftBox[j]->getComponent<platform::Image>();
    EXPECT_EQ(box->sprite, j == 0 ? bonus.Unlcok : bonus.Lock) << j;
    EXPECT_EQ(bonus.GiftBox[j]->getComponentInChildren<platform::Text>()->text,
              "Day " + std::to_string(j + 1));
  }
  const auto amountText = [&bonus] {
    return bonus.BonusDiplayAmount->getComponent<platform::Text>()->text;
  };
  EXPECT_EQ(amountText(), "500 coins");

  game.press(kGiftClaim);
  game.press(kGiftClaim);
  game.run(1.2f);
  EXPECT_EQ(bonus.RewardMoneyText->text, "You won 500 coins");
  EXPECT_NEAR(bonus.RewardMoneyText->transform().localScale().x, 1.0f, 0.01f);
  EXPECT_NEAR(bonus.GiftBox[3]->transform().localScale().x, 0.0f, 0.01f);
  game.run(1.5f);
  EXPECT_FALSE(page.activeSelf());
  EXPECT_EQ(state::StoreManager::GetCash(), 600);
  EXPECT_EQ(game.store.getInt("DayKey"), 1);

  // Opened again the same day: whole again, nothing due, and the claim pays nothing.
  page.setActive(true);
  game.run(0.02f);
  EXPECT_NEAR(page.transform().localScale().x, 1.0f, 0.01f);
  EXPECT_EQ(amountText(), "Next box tomorrow");
  EXPECT_FALSE(bonus.ClaimButton->getComponent<platform::Button>()->interactable);
  bonus.ClaimTheBonus();
  EXPECT_EQ(state::StoreManager::GetCash(), 600);
  bonus.CloseDailyBonus();

  // A day later the second box is open and pays.
  game.now += std::chrono::hours{25};
  page.setActive(true);
  game.run(0.02f);
  EXPECT_EQ(bonus.GiftBox[1]->getComponent<platform::Image>()->sprite, bonus.Unlcok);
  EXPECT_EQ(amountText(), "500 coins");
  game.press(kGiftClaim);
  EXPECT_EQ(state::StoreManager::GetCash(), 1100);
  EXPECT_EQ(game.store.getInt("DayKey"), 2);
  bonus.CloseDailyBonus();

  // The last box, "Day 16", opens and pays what it shows; the row then starts again.
  game.store.setInt("DayKey", 15);
  game.now += std::chrono::hours{25};
  page.setActive(true);
  game.run(0.02f);
  EXPECT_EQ(bonus.GiftBox[15]->getComponent<platform::Image>()->sprite, bonus.Unlcok);
  EXPECT_EQ(amountText(), "500 coins");
  game.press(kGiftClaim);
  EXPECT_EQ(state::StoreManager::GetCash(), 1600);
  EXPECT_EQ(game.store.getInt("DayKey"), 0);
}

TEST_F(RewardPages, EachFreeCoinsButtonPaysAndOpensItsPageOnceThenDoesNothing) {
  std::vector<std::string> opened;
  platform::SystemBrowser::setOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  platform::GameObject& page = *build().freeCoins;
  auto& coins = *page.getComponent<menus::FreeCoinsPage>();
  coins.FacebookLink = "https://facebook.example/satsferry";
  coins.YouTubeLink = "https://youtube.example/satsferry";
  page.setActive(true);
  game.run(0.02f);
  EXPECT_EQ(game.store.getString("DownloadGame"), "Newgame");

  game.press(kFacebook);
  EXPECT_EQ(state::StoreManager::GetCash(), 600);
  EXPECT_EQ(game.store.getString("Fblike"), "Done");
  EXPECT_FLOAT_EQ(coins.FB_Btn->alpha(), 0.25f);
  game.press(kFacebook);
  EXPECT_EQ(state::StoreManager::GetCash(), 600);
  game.press(kYouTube);
  EXPECT_EQ(state::StoreManager::GetCash(), 1100);
  EXPECT_EQ(opened, (std::vector<std::string>{coins.FacebookLink, coins.YouTubeLink}));
  EXPECT_FALSE(game.store.hasKey("Follow"));

  game.press(kFreeCoinsClose);
  EXPECT_FALSE(page.activeSelf());
  platform::SystemBrowser::setOpener({});
}

TEST_F(RewardPages, AFreeCoinsPageThatCannotBeOpenedPaysNothingAndSaysSoUntilItOpens) {
  bool launcherWorks = false;
  int launches = 0;
  platform::SystemBrowser::setOpener([&](const std::string&) {
    ++launches;
    return launcherWorks;
  });
  platform::GameObject& page = *build().freeCoins;
  auto& coins = *page.getComponent<menus::FreeCoinsPage>();
  coins.InstagramLink = "https://instagram.example/satsferry";
  coins.YouTubeLink = "";
  page.setActive(true);
  game.run(0.02f);

  game.press(kInstagram);
  game.press(kYouTube);  // no address: nothing to open
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(state::StoreManager::GetCash(), 100);
  EXPECT_FALSE(game.store.hasKey("Follow"));
  EXPECT_FALSE(game.store.hasKey("Subscribe"));
  EXPECT_EQ(coins.NoticeTxt->text, menus::FreeCoinsPage::kNotOpened);
  EXPECT_FLOAT_EQ(coins.Follow_Btn->alpha(), 1.0f);

  launcherWorks = true;
  game.press(kInstagram);
  game.press(kInstagram);
  EXPECT_EQ(launches, 2);
  EXPECT_EQ(state::StoreManager::GetCash(), 600);
  EXPECT_EQ(game.store.getString("Follow"), "Done");
  EXPECT_EQ(coins.NoticeTxt->text, "");
  platform::SystemBrowser::setOpener({});
}

TEST(MenuLinks, TheShippedSettingsAreTheDefaultsAndABadAddressIsRefused) {
  const auto shipped = menus::loadMenuLinks(SATSFERRY_GAME_CONFIG);
  ASSERT_TRUE(std::holds_alternative<menus::MenuLinks>(shipped));
  const auto& links = std::get<menus::MenuLinks>(shipped);
  const menus::MenuLinks defaults;
  EXPECT_EQ(links.moreGames, defaults.moreGames);
  EXPECT_EQ(links.facebook, defaults.facebook);
  EXPECT_EQ(links.youtube, defaults.youtube);
  EXPECT_EQ(links.instagram, defaults.instagram);
  for (const auto& text :
       {defaults.moreGames, defaults.facebook, defaults.youtube, defaults.instagram}) {
    EXPECT_TRUE(text.starts_with("https://")) << text;
  }

  const auto folder = std::filesystem::temp_directory_path() / "menu-links-test.toml";
  const std::pair<const char*, const char*> files[] = {
      {"[links]\nmore_games = \"\"\n", nullptr},
      {"[links]\nyoutube = \"javascript:alert(1)\"\n", "links.youtube"},
      {"[links]\ninstagram = 5\n", "links.instagram has the wrong type"},
  };
  for (const auto& [text, problem] : files) {
    std::ofstream(folder) << text;
    const auto loaded = menus::loadMenuLinks(folder);
    if (problem) {
      ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << text;
      EXPECT_NE(std::get<std::string>(loaded).find(problem), std::string::npos)
          << std::get<std::string>(loaded);
    } else {
      ASSERT_TRUE(std::holds_alternative<menus::MenuLinks>(loaded)) << text;
      EXPECT_EQ(std::get<menus::MenuLinks>(loaded).moreGames, "");
    }
  }
  std::filesystem::remove(folder);
}

TEST_F(RewardPages, TheFactPageShowsOneOfTheTenFactsAndClosingOpensShipSelection) {
  platform::SceneManager::registerScene("Loading", [] {});
  platform::GameObject* page = nullptr;
  {
    platform::World::Batch batch(*game.world);
    page = &menus::buildFactPage(game.canvas());
  }
  game.run(0.02f);
  EXPECT_FALSE(page->activeSelf());
  page->setActive(true);
  game.run(0.02f);
  const menus::FactPage& facts = *page->getComponent<menus::FactPage>();
  const auto found = std::find(menus::FactPage::FactMsg.begin(), menus::FactPage::FactMsg.end(),
                               facts.FactText->text);
  ASSERT_NE(found, menus::FactPage::FactMsg.end());
  EXPECT_EQ(facts.FactImg->sprite,
            facts.FactImages[static_cast<std::size_t>(found - menus::FactPage::FactMsg.begin())]);
  EXPECT_EQ(menus::FactPage::FactMsg[0],
            "The engines in motor boats have  propellers\nthat can be inboard or outboard.");

  game.press(menus::kFactContinueButton);
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "ShipSelect");
  EXPECT_EQ(game.world->activeSceneName(), "Loading");
}

}  // namespace
}  // namespace menus_store_tests
