// Laying out the reward pages on the 1280x720 reference canvas, inside the 1080x620 that every
// screen from 4:3 to 20:9 shows.
#include "menus/daily/daily_pages.h"

#include <string>

#include "menus/daily/DailyBonus.h"
#include "menus/daily/DailyRewardNew1.h"
#include "menus/daily/FreeCoinsPage.h"
#include "menus/daily/game_data_folder.h"
#include "platform/core/log.h"
#include "state/DailyBonusTimer.h"
#include "state/StaticVariables.h"
#include "widgets/elements.h"
#include "widgets/page_parts.h"
#include "widgets/theme.h"

namespace menus {

using widgets::makeButton;
using widgets::makeCard;
using widgets::makeIconButton;
using widgets::makePage;

namespace {

using platform::GameObject;
using platform::Vector2;
namespace theme = widgets::theme;

const Vector2 kCardSize{1060.0f, 560.0f};
constexpr float kCloseSize = 76.0f;
constexpr float kDimmed = 0.55f;  // days other than today

platform::Text& addTitle(GameObject& card, const std::string& text, const std::string& subtitle) {
  platform::Text& title = widgets::makeLabel("Title", card, theme::kTop, {0.0f, -56.0f},
                                             {900.0f, 70.0f}, text, theme::kTitle);
  title.bold = true;
  title.color = theme::kGold;
  widgets::makeLabel("Subtitle", card, theme::kTop, {0.0f, -108.0f}, {900.0f, 40.0f}, subtitle,
                     theme::kSmall)
      .color = theme::kPale;
  return title;
}

void addCloseButton(std::string name, GameObject& card, std::function<void()> action) {
  makeIconButton(std::move(name), card, theme::kTopRight, {-20.0f, -20.0f}, kCloseSize, "close",
                 theme::kRed, std::move(action));
}

GameObject& buildSevenDayPage(GameObject& canvas, const DailyAmounts& amounts) {
  GameObject& page = makePage(daily_names::kDailyPage, canvas);
  auto& reward = page.addComponent<DailyRewardNew1>();
  reward.totalcoinsadded = amounts;
  GameObject& card =
      makeCard("DailyCard", page, theme::kCentre, {0.0f, 0.0f}, kCardSize, theme::kCard);
  addTitle(card, "DAILY REWARD", "Come back every day: day 7 pays the most");

  const Vector2 tileSize{136.0f, 200.0f};
  constexpr float kStep = 148.0f;
  for (int day = 1; day <= DailyRewardNew1::kCycleDays; ++day) {
    const float x = kStep * (static_cast<float>(day) - 4.0f);
    GameObject& tile = widgets::makeElement("Day" + std::to_string(day), card, theme::kCentre,
                                            {x, 20.0f}, tileSize);
    platform::Image& back =
        widgets::addImage(tile, "panel", day == 7 ? theme::kBlue : theme::kTile);
    back.setAlpha(kDimmed);
    reward.daytex.push_back(&back);
    widgets::makeLabel("DayLabel", tile, theme::kTop, {0.0f, -28.0f}, {130.0f, 36.0f},
                       "DAY " + std::to_string(day), theme::kSmall)
        .bold = true;
    GameObject& coin =
        widgets::makeElement("Coin", tile, theme::kCentre, {0.0f, 4.0f}, {72.0f, 72.0f});
    widgets::addImage(coin, "coin", theme::kGold).raycastTarget = false;
    platform::Text& amount = widgets::makeLabel(
        "Amount", tile, theme::kBottom, {0.0f, 30.0f}, {130.0f, 40.0f},
        std::to_string(amounts[static_cast<std::size_t>(day - 1)]), theme::kBody);
    amount.bold = true;
    amount.color = theme::kGold;
    reward.TodayPos.push_back(&widgets::makeGroup("TodaySpot", tile));
    reward.CheckPos.push_back(
        &widgets::makeElement("CheckSpot", tile, theme::kTopRight, {-6.0f, -6.0f}, {60.0f, 60.0f}));
  }
  GameObject& today = widgets::makeGroup("TodayMarker", card);
  widgets::addImage(today, "frame", theme::kGold).raycastTarget = false;
  reward.today = today;
  GameObject& check = widgets::makeGroup("CheckMark", card);
  widgets::addImage(check, "check", theme::kGreen).raycastTarget = false;
  check.setActive(false);
  reward.checkMark = check;

  platform::Text& bonus = widgets::makeLabel("BonusText", card, theme::kCentre, {0.0f, -126.0f},
                                             {900.0f, 50.0f}, "", theme::kBody);
  bonus.bold = true;
  bonus.color = theme::kGold;
  reward.bonusText = bonus;
  makeButton(
      daily_names::kClaim, card, theme::kBottom, {0.0f, 80.0f}, {380.0f, 96.0f}, "CLAIM",
      theme::kGreen, [&reward] { reward.ClaimBtn(); }, "coin");
  addCloseButton(daily_names::kDailyClose, card, [&page] { page.setActive(false); });
  return page;
}

GameObject& buildGiftBoxPage(GameObject& canvas) {
  GameObject& page = makePage(daily_names::kGiftBoxPage, canvas);
  auto& bonus = page.addComponent<DailyBonus>();
  bonus.GameObj = page;
  GameObject& card =
      makeCard("GiftCard", page, theme::kCentre, {0.0f, 0.0f}, kCardSize, theme::kCard);
  addTitle(card, "GIFT BOXES", "A new box opens every day");

  constexpr int kBoxes = static_cast<int>(state::DailyBonusTimer::daycoins.size());
  constexpr int kPerRow = 8;
  constexpr float kStep = 120.0f;
  for (int j = 0; j < kBoxes; ++j) {
    const float x = kStep * (static_cast<float>(j % kPerRow) - 3.5f);
    const float y = j < kPerRow ? 90.0f : -50.0f;
    GameObject& tile = widgets::makeElement("GiftTile" + std::to_string(j + 1), card,
                                            theme::kCentre, {x, y}, {108.0f, 128.0f});
    widgets::addImage(tile, "panel", theme::kTile).raycastTarget = false;
    GameObject& box = widgets::makeElement("GiftBox" + std::to_string(j + 1), tile, theme::kTop,
                                           {0.0f, -46.0f}, {64.0f, 64.0f});
    widgets::addImage(box, bonus.Lock, theme::kGold).raycastTarget = false;
    widgets::makeLabel("DayLabel", box, theme::kBottom, {0.0f, -26.0f}, {104.0f, 30.0f}, "",
                       theme::kSmall);
    bonus.GiftBox.push_back(&box);
  }
  platform::Text& amount = widgets::makeLabel(
      "BonusAmount", card, theme::kCentre, {-230.0f, -182.0f}, {300.0f, 60.0f}, "", theme::kTitle);
  amount.bold = true;
  amount.color = theme::kGold;
  bonus.BonusDiplayAmount = amount.gameObject();
  bonus.ClaimButton =
      makeButton(daily_names::kGiftClaim, card, theme::kCentre, {150.0f, -182.0f}, {340.0f, 92.0f},
                 "OPEN", theme::kGreen, [&bonus] { bonus.ClaimTheBonus(); })
          .gameObject();
  platform::Text& announcement = widgets::makeLabel(
      "RewardMoneyText", card, theme::kCentre, {0.0f, -182.0f}, {700.0f, 80.0f}, "", theme::kTitle);
  announcement.bold = true;
  announcement.color = theme::kGold;
  announcement.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  bonus.RewardMoneyText = announcement;
  addCloseButton(daily_names::kGiftClose, card, [&bonus] { bonus.CloseDailyBonus(); });
  page.setActive(false);
  return page;
}

GameObject& buildFreeCoinsPage(GameObject& canvas) {
  GameObject& page = makePage(daily_names::kFreeCoinsPage, canvas);
  auto& coins = page.addComponent<FreeCoinsPage>();
  GameObject& card =
      makeCard("FreeCoinsCard", page, theme::kCentre, {0.0f, 0.0f}, {900.0f, 560.0f}, theme::kCard);
  addTitle(card, "FREE COINS", "500 coins for each, once");
  struct Offer {
    const char* name;
    const char* caption;
    platform::Vector4 colour;
    void (FreeCoinsPage::*action)();
    platform::Ref<platform::Image> FreeCoinsPage::*button;
  };
  const Offer offers[] = {
      {daily_names::kFacebook, "LIKE US ON FACEBOOK   +500", theme::kBlue, &FreeCoinsPage::Fb_Like,
       &FreeCoinsPage::FB_Btn},
      {daily_names::kYouTube, "SUBSCRIBE ON YOUTUBE   +500", theme::kRed, &FreeCoinsPage::Subscribe,
       &FreeCoinsPage::Subscibe_Btn},
      {daily_names::kInstagram,
       "FOLLOW ON INSTAGRAM   +500",
       {0.66f, 0.32f, 0.78f, 1.0f},
       &FreeCoinsPage::Follow,
       &FreeCoinsPage::Follow_Btn},
  };
  float y = 60.0f;
  for (const Offer& offer : offers) {
    platform::Button& button = makeButton(
        offer.name, card, theme::kCentre, {0.0f, y}, {720.0f, 96.0f}, offer.caption, offer.colour,
        [&coins, action = offer.action] { (coins.*action)(); }, "coin");
    coins.*offer.button = button.gameObject().getComponent<platform::Image>();
    y -= 120.0f;
  }
  coins.NoticeTxt = widgets::makeLabel(daily_names::kFreeCoinsNotice, card, theme::kCentre,
                                       {0.0f, y + 50.0f}, {840.0f, 40.0f}, "", 24.0f);
  addCloseButton(daily_names::kFreeCoinsClose, card, [&coins] { coins.HidePage(); });
  page.setActive(false);
  return page;
}

}  // namespace

DailyRewardPages buildDailyRewardPages(platform::GameObject& canvas) {
  auto amounts = loadDailyAmounts(gameDataFolder());
  if (const auto* error = std::get_if<std::string>(&amounts)) {
    Log::error("daily reward amounts unusable: {}", *error);
    DailyRewardPages pages;
    pages.giftBox = &buildGiftBoxPage(canvas);
    pages.freeCoins = &buildFreeCoinsPage(canvas);
    return pages;
  }
  return buildDailyRewardPages(canvas, std::get<DailyAmounts>(amounts));
}

DailyRewardPages buildDailyRewardPages(platform::GameObject& canvas, const DailyAmounts& amounts) {
  DailyRewardPages pages;
  pages.dailyReward = &buildSevenDayPage(canvas, amounts);
  pages.giftBox = &buildGiftBoxPage(canvas);
  pages.freeCoins = &buildFreeCoinsPage(canvas);
  return pages;
}

}  // namespace menus
