// Laying out the start scene's title card.
#include "scenes/start/start_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "scenes/start/StartScreen.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace scenes {

using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;
using widgets::makePanel;
namespace theme = widgets::theme;

void buildStart() {
  using platform::GameObject;
  GameObject& canvas = GameObject::create("StartCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  makePanel("Background", canvas, theme::kNight);
  GameObject& coin = makeElement("Coin", canvas, theme::kCentre, {0.0f, 110.0f}, {140.0f, 140.0f});
  addImage(coin, "coin", theme::kGold).raycastTarget = false;
  makeLabel("Title", canvas, theme::kCentre, {0.0f, -20.0f}, {1000.0f, 110.0f}, "SATS FERRY",
            theme::kHeadline)
      .bold = true;
  makeLabel("Tagline", canvas, theme::kCentre, {0.0f, -90.0f}, {1000.0f, 50.0f},
            "Ferry the harbour, earn sats", theme::kSmall)
      .color = theme::kPale;
  GameObject::create("StartScreen").addComponent<StartScreen>();
}

}  // namespace scenes
