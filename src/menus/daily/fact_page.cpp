// Laying out the fact page: a picture, the fact and the button on.
#include "menus/daily/fact_page.h"

#include "menus/daily/FactPage.h"
#include "menus/daily/page_widgets.h"
#include "scenes/all_levels/ui_parts.h"

namespace menus {

namespace look = page_look;

platform::GameObject& buildFactPage(platform::GameObject& canvas) {
  platform::GameObject& page = makePage("FactPage", canvas);
  auto& facts = page.addComponent<FactPage>();
  facts.FactImages = {"wheel", "arrow_left", "arrow_right", "triangle", "star",
                      "wheel", "glow",       "coin",        "ring",     "circle"};
  platform::GameObject& card =
      makeCard("FactCard", page, {0.5f, 0.5f}, {0.0f, 20.0f}, {1040.0f, 520.0f}, look::kCard);
  platform::Text& title = scenes::makeLabel("Title", card, {0.5f, 1.0f}, {0.0f, -60.0f},
                                            {900.0f, 70.0f}, "DID YOU KNOW?", look::kTitle);
  title.bold = true;
  title.color = look::kGold;
  platform::GameObject& picture =
      scenes::makeElement("FactImage", card, {0.0f, 0.5f}, {150.0f, 10.0f}, {190.0f, 190.0f});
  auto& image = scenes::addImage(picture, "wheel", look::kGold);
  image.raycastTarget = false;
  facts.FactImg = image;
  platform::Text& text = scenes::makeLabel("FactText", card, {0.5f, 0.5f}, {110.0f, 10.0f},
                                           {760.0f, 220.0f}, "", look::kBody);
  text.align = platform::Text::Align::Left;
  facts.FactText = text;
  makeButton(
      kFactContinueButton, card, {0.5f, 0.0f}, {0.0f, 76.0f}, {380.0f, 96.0f}, "CONTINUE",
      look::kGreen, [&facts] { facts.HideFactPage(); }, "arrow_right");
  page.setActive(false);
  return page;
}

}  // namespace menus
