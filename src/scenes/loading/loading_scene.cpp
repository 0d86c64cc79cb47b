// Laying out the loading screen on a 1280x720 reference canvas.
#include "scenes/loading/loading_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "scenes/loading/LoadGameScript.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace scenes {

using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;
using widgets::makePanel;
namespace theme = widgets::theme;

namespace {

using platform::GameObject;
using platform::Vector2;

const Vector2 kBarSize{760.0f, 34.0f};

}  // namespace

void buildLoading() {
  GameObject& canvas = GameObject::create("LoadingCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  makePanel("Background", canvas, theme::kNight);
  makeLabel("Title", canvas, theme::kCentre, {0.0f, 150.0f}, {900.0f, 110.0f}, "SATS FERRY",
            theme::kHeadline)
      .bold = true;
  makeLabel("Tagline", canvas, theme::kCentre, {0.0f, 80.0f}, {900.0f, 50.0f}, "Casting off...",
            theme::kSmall)
      .color = theme::kPale;

  GameObject& track =
      makeElement("ProgressTrack", canvas, theme::kCentre, {0.0f, -60.0f}, kBarSize);
  addImage(track, "button", theme::kShade).raycastTarget = false;
  GameObject& fill = makeElement(kLoadingBarFill, track, theme::kCentre, {0.0f, 0.0f}, kBarSize);
  auto& bar = addImage(fill, "", theme::kGold);
  bar.fill = platform::Image::Fill::Horizontal;
  bar.fillAmount = 0.0f;
  bar.raycastTarget = false;
  platform::Text& label = makeLabel(kLoadingLabel, canvas, theme::kCentre, {0.0f, -120.0f},
                                    {600.0f, 60.0f}, "Loading 0 %", theme::kBody);

  auto& script = GameObject::create("LoadGameScript").addComponent<LoadGameScript>();
  script.ProgressBar = &bar;
  script.loadingText = &label;
}

}  // namespace scenes
