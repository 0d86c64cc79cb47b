// Laying out the continue offer: a ring round the video button, and a quieter way out below.
#include "ads/continue_offer.h"

#include "ads/watchvideo.h"
#include "platform/ui/controls.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace ads {

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;
using widgets::theme::kCentre;

platform::Button& makeButton(const char* name, GameObject& parent, Vector2 position, Vector2 size,
                             const char* sprite, platform::Vector4 colour, const char* caption,
                             float fontSize) {
  GameObject& element = makeElement(name, parent, kCentre, position, size);
  addImage(element, sprite, colour);
  makeLabel("Label", element, kCentre, {0.0f, 0.0f}, size, caption, fontSize).bold = true;
  return element.addComponent<platform::Button>();
}

}  // namespace

void buildContinueOffer(GameObject& page) {
  GameObject& ringBack =
      makeElement("RoundBarBack", page, kCentre, {0.0f, -20.0f}, {230.0f, 230.0f});
  addImage(ringBack, "ring", {1.0f, 1.0f, 1.0f, 0.2f}).raycastTarget = false;
  GameObject& ring = makeElement("RoundBar", page, kCentre, {0.0f, -20.0f}, {230.0f, 230.0f});
  auto& fill = addImage(ring, "ring", widgets::theme::kGold);
  fill.raycastTarget = false;
  fill.fill = platform::Image::Fill::Radial360;

  platform::Button& watch = makeButton(kWatchVideoButton, page, {0.0f, -20.0f}, {170.0f, 170.0f},
                                       "circle", {0.2f, 0.75f, 0.35f, 1.0f}, "", 30.0f);
  GameObject& play =
      makeElement("PlayIcon", watch.gameObject(), kCentre, {6.0f, 0.0f}, {80.0f, 80.0f});
  addImage(play, "play").raycastTarget = false;
  makeLabel("WatchVideoText", page, kCentre, {0.0f, 90.0f}, {900.0f, 50.0f},
            "Watch a video to continue from the last ring", 32.0f);
  platform::Button& noThanks =
      makeButton(kNoThanksButton, page, {0.0f, -220.0f}, {280.0f, 80.0f}, "button",
                 {0.35f, 0.38f, 0.45f, 1.0f}, "No, thanks", 32.0f);

  auto& offer = page.addComponent<watchvideo>();
  offer.RoundBar = fill;
  offer.AllButtons = {Ref<GameObject>(watch.gameObject()), Ref<GameObject>(noThanks.gameObject())};
  const Ref<watchvideo> controller(offer);
  watch.onClick.addListener([controller] {
    if (watchvideo* w = controller.get()) w->ShowVideo();
  });
  noThanks.onClick.addListener([controller] {
    if (watchvideo* w = controller.get()) w->CloseThePage();
  });
}

}  // namespace ads
