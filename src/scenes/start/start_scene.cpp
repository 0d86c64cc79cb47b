// Laying out the start scene's title card.
#include "scenes/start/start_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "scenes/all_levels/ui_parts.h"
#include "scenes/menu/menu_style.h"
#include "scenes/start/StartScreen.h"

namespace scenes {

void buildStart() {
  using platform::GameObject;
  GameObject& canvas = GameObject::create("StartCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  makePanel("Background", canvas, menu_style::kNight);
  GameObject& coin =
      makeElement("Coin", canvas, menu_style::kCentre, {0.0f, 110.0f}, {140.0f, 140.0f});
  addImage(coin, "coin", menu_style::kGold).raycastTarget = false;
  makeLabel("Title", canvas, menu_style::kCentre, {0.0f, -20.0f}, {1000.0f, 110.0f}, "SATS FERRY",
            menu_style::kHeadline)
      .bold = true;
  makeLabel("Tagline", canvas, menu_style::kCentre, {0.0f, -90.0f}, {1000.0f, 50.0f},
            "Ferry the harbour, earn sats", menu_style::kSmall)
      .color = menu_style::kPale;
  GameObject::create("StartScreen").addComponent<StartScreen>();
}

}  // namespace scenes
