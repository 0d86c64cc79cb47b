// Laying out the fact page: a picture, the fact and the button on.
#include "menus/daily/fact_page.h"

#include "menus/daily/FactPage.h"
#include "widgets/elements.h"
#include "widgets/page_parts.h"
#include "widgets/theme.h"

namespace menus {

using widgets::makeButton;
using widgets::makeCard;
using widgets::makePage;

namespace theme = widgets::theme;

platform::GameObject& buildFactPage(platform::GameObject& canvas) {
  platform::GameObject& page = makePage("FactPage", canvas);
  auto& facts = page.addComponent<FactPage>();
  // One picture per fact, in the order of the facts.
  facts.FactImages = {"fact_propeller", "fact_port",       "fact_starboard", "fact_canoe",
                      "fact_sailboat",  "fact_motorboats", "fact_steamboat", "fact_motorboats",
                      "fact_beam",      "fact_canoe"};
  platform::GameObject& card =
      makeCard("FactCard", page, theme::kCentre, {0.0f, 20.0f}, {1040.0f, 520.0f}, theme::kCard);
  platform::Text& title = widgets::makeLabel("Title", card, theme::kTop, {0.0f, -60.0f},
                                             {900.0f, 70.0f}, "DID YOU KNOW?", theme::kTitle);
  title.bold = true;
  title.color = theme::kGold;
  platform::GameObject& picture =
      widgets::makeElement("FactImage", card, theme::kLeft, {150.0f, 10.0f}, {190.0f, 190.0f});
  auto& image = widgets::addImage(picture, "fact_propeller", theme::kPale);
  image.raycastTarget = false;
  facts.FactImg = image;
  platform::Text& text = widgets::makeLabel("FactText", card, theme::kCentre, {110.0f, 10.0f},
                                            {760.0f, 220.0f}, "", theme::kBody);
  text.align = platform::Text::Align::Left;
  facts.FactText = text;
  makeButton(
      kFactContinueButton, card, theme::kBottom, {0.0f, 76.0f}, {380.0f, 96.0f}, "CONTINUE",
      theme::kGreen, [&facts] { facts.HideFactPage(); }, "arrow_right");
  page.setActive(false);
  return page;
}

}  // namespace menus
