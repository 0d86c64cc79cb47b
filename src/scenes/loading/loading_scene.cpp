// Laying out the loading screen on a 1280x720 reference canvas.
#include "scenes/loading/loading_scene.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "scenes/all_levels/ui_parts.h"
#include "scenes/loading/LoadGameScript.h"
#include "scenes/menu/menu_style.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector2;

const Vector2 kBarSize{760.0f, 34.0f};

}  // namespace

void buildLoading() {
  GameObject& canvas = GameObject::create("LoadingCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  makePanel("Background", canvas, menu_style::kNight);
  makeLabel("Title", canvas, menu_style::kCentre, {0.0f, 150.0f}, {900.0f, 110.0f}, "SATS FERRY",
            menu_style::kHeadline)
      .bold = true;
  makeLabel("Tagline", canvas, menu_style::kCentre, {0.0f, 80.0f}, {900.0f, 50.0f},
            "Casting off...", menu_style::kSmall)
      .color = menu_style::kPale;

  GameObject& track =
      makeElement("ProgressTrack", canvas, menu_style::kCentre, {0.0f, -60.0f}, kBarSize);
  addImage(track, "button", menu_style::kShade).raycastTarget = false;
  GameObject& fill =
      makeElement(kLoadingBarFill, track, menu_style::kCentre, {0.0f, 0.0f}, kBarSize);
  auto& bar = addImage(fill, "", menu_style::kGold);
  bar.fill = platform::Image::Fill::Horizontal;
  bar.fillAmount = 0.0f;
  bar.raycastTarget = false;
  platform::Text& label = makeLabel(kLoadingLabel, canvas, menu_style::kCentre, {0.0f, -120.0f},
                                    {600.0f, 60.0f}, "Loading 0 %", menu_style::kBody);

  auto& script = GameObject::create("LoadGameScript").addComponent<LoadGameScript>();
  script.ProgressBar = &bar;
  script.loadingText = &label;
}

}  // namespace scenes
