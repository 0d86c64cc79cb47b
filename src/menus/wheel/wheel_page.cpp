// Laying out the fortune wheel: the wheel and its pointer on the left, the spin button on the
// right where the thumb rests, the prize pop-up over both; and the pins' physics rig.
#include "menus/wheel/wheel_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "menus/daily/game_data_folder.h"
#include "menus/wheel/GameController.h"
#include "menus/wheel/PieceObject.h"
#include "menus/wheel/Stopper.h"
#include "menus/wheel/UiConfetti.h"
#include "menus/wheel/wheel_pointer.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "widgets/elements.h"
#include "widgets/layers.h"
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

const Vector2 kWheelCentre{-240.0f, -20.0f};
constexpr float kWheelSize = 540.0f;
constexpr float kSlice = 45.0f;
// Piece i's prize sits on its left (180 degrees), where the pointer above the wheel finds it
// when the wheel stands at that sector's stop angle; its pin marks the edge after it.
constexpr float kPrizeDirection = 180.0f;
constexpr float kPinDirection = kPrizeDirection + kSlice / 2.0f;
constexpr float kPointerDirection = 90.0f;
const platform::Vector3 kRigPosition{0.0f, -500.0f, 0.0f};  // out of every camera's way
constexpr float kPinRadius = 0.08f;                         // the rig's wheel has radius 1

Vector2 onCircle(float degrees, float radius) {
  const float r = glm::radians(degrees);
  return {radius * std::cos(r), radius * std::sin(r)};
}

// What each category's icon stands for, in the legend.
const char* categoryName(FortuneWheel::RewardEnum category) {
  using FortuneWheel::RewardEnum;
  switch (category) {
    case RewardEnum::Gold:
      return "Coins";
    case RewardEnum::Money:
      return "Sats";
    case RewardEnum::Life:
      return "Extra life";
    case RewardEnum::Energy:
      return "Energy";
    case RewardEnum::Gem1:
    case RewardEnum::Gem2:
    case RewardEnum::Gem3:
    case RewardEnum::Gem4:
      return "Gem";
    case RewardEnum::None:
      break;
  }
  return "No prize";
}

// A row under the spin button: the icon of each category on the wheel, and what it pays.
void buildLegend(GameObject& page, Vector2 centre, const WheelPrizes& prizes) {
  std::vector<FortuneWheel::CategoryIcons> shown;
  for (const FortuneWheel::PieceFeatures& piece : prizes.pieces) {
    const bool seen = std::any_of(shown.begin(), shown.end(), [&piece](const auto& entry) {
      return entry.category == piece.rewardCategory;
    });
    if (seen) continue;
    for (const FortuneWheel::CategoryIcons& icon : prizes.icons) {
      if (icon.category == piece.rewardCategory) shown.push_back(icon);
    }
  }
  constexpr float kEntryWidth = 130.0f;
  const float first = centre.x - kEntryWidth * static_cast<float>(shown.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Vector2 at{first + kEntryWidth * static_cast<float>(i), centre.y};
    GameObject& entry = widgets::makeElement("Legend" + std::to_string(i), page, theme::kCentre, at,
                                             {kEntryWidth, 40.0f});
    widgets::addImage(
        widgets::makeElement("Icon", entry, theme::kLeft, {18.0f, 0.0f}, {34.0f, 34.0f}),
        shown[i].rewardIcon)
        .raycastTarget = false;
    platform::Text& name =
        widgets::makeLabel("Name", entry, theme::kLeft, {80.0f, 0.0f}, {92.0f, 36.0f},
                           categoryName(shown[i].category), 20.0f);
    name.align = platform::Text::Align::Left;
    name.color = theme::kPale;
  }
}

platform::Prefab pieceTemplate() {
  return platform::Prefab("Piece", []() -> GameObject& {
    GameObject& piece = GameObject::create("Piece");
    piece.setLayer(widgets::layers::kUi);
    piece.addComponent<platform::RectTransform>().stretch();
    auto& view = piece.addComponent<FortuneWheel::PieceObject>();

    GameObject& slice = widgets::makeGroup("Background", piece);
    auto& background = widgets::addImage(slice, "circle");
    background.fill = platform::Image::Fill::Radial360;
    background.fillAmount = kSlice / 360.0f;
    background.raycastTarget = false;
    // The fill runs clockwise from twelve o'clock; turned so the slice is centred on the prize.
    slice.transform().setLocalEulerAngles({0.0f, 0.0f, kPrizeDirection - 90.0f + kSlice / 2.0f});
    view.backgroundImage = background;

    GameObject& icon = widgets::makeElement("Icon", piece, theme::kCentre,
                                            onCircle(kPrizeDirection, 190.0f), {70.0f, 70.0f});
    view.rewardIcon = widgets::addImage(icon, "coin");
    view.rewardIcon->raycastTarget = false;
    platform::Text& amount =
        widgets::makeLabel("Amount", piece, theme::kCentre, onCircle(kPrizeDirection, 112.0f),
                           {120.0f, 48.0f}, "", theme::kBody);
    amount.bold = true;
    view.rewardAmount = amount;

    GameObject& pin =
        widgets::makeElement("Pin", piece, theme::kCentre,
                             onCircle(kPinDirection, kWheelSize / 2.0f - 12.0f), {20.0f, 20.0f});
    widgets::addImage(pin, "circle", theme::kWhite).raycastTarget = false;
    return piece;
  });
}

// Trigger spheres that turn with the wheel, and the pointer's sensor that the pins pass.
void buildPinRig(GameObject& page, GameObject& wheel, platform::Animator& pointer) {
  GameObject& rig = GameObject::create("WheelPinRig", &page.transform());
  rig.setLayer(widgets::layers::kIgnoreRaycast);
  rig.transform().setPosition(kRigPosition);
  rig.addComponent<FortuneWheel::WheelPinRig>().wheel = wheel;
  for (int i = 0; i < FortuneWheel::GameController::kSectorCount; ++i) {
    GameObject& pin = GameObject::create("PinPoint" + std::to_string(i + 1), &rig.transform());
    pin.setLayer(widgets::layers::kIgnoreRaycast);
    pin.setTag("PinPoint");
    const Vector2 at = onCircle(kPinDirection + kSlice * static_cast<float>(i), 1.0f);
    pin.transform().setLocalPosition({at.x, at.y, 0.0f});
    auto& sphere = pin.addComponent<platform::SphereCollider>();
    sphere.setRadius(kPinRadius);
    sphere.setIsTrigger(true);
  }
  GameObject& sensor = GameObject::create("PointerSensor", &page.transform());
  sensor.setLayer(widgets::layers::kIgnoreRaycast);
  const Vector2 tip = onCircle(kPointerDirection, 1.0f);
  sensor.transform().setPosition(kRigPosition + platform::Vector3{tip.x, tip.y, 0.0f});
  auto& body = sensor.addComponent<platform::Rigidbody>();
  body.setIsKinematic(true);
  body.setUseGravity(false);
  auto& sphere = sensor.addComponent<platform::SphereCollider>();
  sphere.setRadius(kPinRadius);
  sphere.setIsTrigger(true);
  sensor.addComponent<FortuneWheel::Stopper>().anim = pointer;
}

void buildPopup(GameObject& page, FortuneWheel::GameController& wheel) {
  GameObject& popup = makePage(wheel_names::kPopup, page);
  GameObject& card =
      makeCard("PrizeCard", popup, theme::kCentre, {0.0f, 0.0f}, {640.0f, 470.0f}, theme::kCard);
  platform::Text& title = widgets::makeLabel("Title", card, theme::kTop, {0.0f, -56.0f},
                                             {560.0f, 70.0f}, "YOU WON!", theme::kTitle);
  title.bold = true;
  title.color = theme::kGold;
  GameObject& icon =
      widgets::makeElement("PrizeIcon", card, theme::kCentre, {-90.0f, 50.0f}, {120.0f, 120.0f});
  wheel.rewardImagePopup = widgets::addImage(icon, "coin");
  wheel.rewardImagePopup->raycastTarget = false;
  platform::Text& amount = widgets::makeLabel("PrizeAmount", card, theme::kCentre, {70.0f, 50.0f},
                                              {220.0f, 100.0f}, "", 72.0f);
  amount.bold = true;
  amount.color = theme::kGold;
  wheel.rewardTextPopup = amount;
  makeButton(wheel_names::kClaim, card, theme::kBottom, {-140.0f, 80.0f}, {250.0f, 96.0f}, "CLAIM",
             theme::kGreen, [&wheel] { wheel.ClaimReward(); });
  makeButton(
      wheel_names::kWatchVideo, card, theme::kBottom, {140.0f, 80.0f}, {250.0f, 96.0f}, "VIDEO",
      theme::kBlue, [&wheel] { wheel.CallRewardedAd(); }, "play");
  popup.setActive(false);
  wheel.popupPanel = popup;
}

}  // namespace

FortuneWheelPage buildFortuneWheelPage(platform::GameObject& canvas) {
  auto prizes = loadWheelPrizes(gameDataFolder());
  if (const auto* error = std::get_if<std::string>(&prizes)) {
    Log::error("fortune wheel prizes unusable: {}", *error);
    return {};
  }
  return buildFortuneWheelPage(canvas, std::get<WheelPrizes>(prizes));
}

FortuneWheelPage buildFortuneWheelPage(platform::GameObject& canvas, const WheelPrizes& prizes) {
  GameObject& page = makePage(wheel_names::kPage, canvas);
  GameObject& controller = GameObject::create("WheelController", &page.transform());
  auto& wheel = controller.addComponent<FortuneWheel::GameController>();
  wheel.PiecesOfWheel = prizes.pieces;
  wheel.categoryIcons = prizes.icons;
  wheel.turnCost = prizes.turnCost;
  wheel.controlResultReward = prizes.controlResultReward;
  wheel.useCustomBackgrounds = prizes.useCustomBackgrounds;
  wheel.pieceTemplate = pieceTemplate();
  wheel.WheelPanel = page;

  GameObject& rim = widgets::makeElement("WheelRim", page, theme::kCentre, kWheelCentre,
                                         {kWheelSize + 36.0f, kWheelSize + 36.0f});
  widgets::addImage(rim, "circle", theme::kGold).raycastTarget = false;
  GameObject& turning =
      widgets::makeElement("Wheel", page, theme::kCentre, kWheelCentre, {kWheelSize, kWheelSize});
  wheel.wheelParent = turning;
  GameObject& hub =
      widgets::makeElement("WheelHub", page, theme::kCentre, kWheelCentre, {96.0f, 96.0f});
  widgets::addImage(hub, "circle", theme::kCard).raycastTarget = false;
  GameObject& hubMark =
      widgets::makeElement("HubMark", hub, theme::kCentre, {0.0f, 0.0f}, {64.0f, 64.0f});
  widgets::addImage(hubMark, "wheel", theme::kGold).raycastTarget = false;

  GameObject& pointer =
      widgets::makeElement("WheelPointer", page, theme::kCentre,
                           kWheelCentre + Vector2{0.0f, kWheelSize / 2.0f + 60.0f}, {64.0f, 76.0f});
  pointer.getComponent<platform::RectTransform>()->pivot = {0.5f, 1.0f};
  GameObject& arrow = widgets::makeGroup("Arrow", pointer);
  widgets::addImage(arrow, "triangle", theme::kRed).raycastTarget = false;
  arrow.transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
  auto& animator = pointer.addComponent<platform::Animator>();
  pointer.addComponent<FortuneWheel::PointerFlick>().anim = animator;

  const Vector2 column{300.0f, 0.0f};
  platform::Text& title =
      widgets::makeLabel("Title", page, theme::kCentre, column + Vector2{0.0f, 240.0f},
                         {460.0f, 80.0f}, "LUCKY WHEEL", 56.0f);
  title.bold = true;
  title.color = theme::kGold;
  widgets::makeLabel("Subtitle", page, theme::kCentre, column + Vector2{0.0f, 180.0f},
                     {460.0f, 40.0f}, "Gold, sats and surprises", theme::kSmall)
      .color = theme::kPale;
  GameObject& header = widgets::makeElement("TopPrize", page, theme::kCentre,
                                            column + Vector2{-60.0f, 100.0f}, {70.0f, 70.0f});
  wheel.rewardImageHeader = widgets::addImage(header, "coin", theme::kGold);
  header.setActive(false);
  platform::Text& headerText =
      widgets::makeLabel("TopPrizeAmount", page, theme::kCentre, column + Vector2{40.0f, 100.0f},
                         {140.0f, 60.0f}, "", theme::kTitle);
  headerText.bold = true;
  headerText.gameObject().setActive(false);
  wheel.rewardTextHeader = headerText;

  wheel.turnButton = makeButton(
      wheel_names::kSpin, page, theme::kCentre, column + Vector2{0.0f, -40.0f}, {360.0f, 120.0f},
      "SPIN", theme::kGreen, [&wheel] { wheel.TurnWheel(); }, "wheel");
  platform::Button& cost = makeButton(
      wheel_names::kTurnCost, page, theme::kCentre, column + Vector2{0.0f, -160.0f},
      {220.0f, 64.0f}, "", theme::kTile, [&wheel] { wheel.ClaimTurnCost(); }, "coin");
  wheel.turnCostText = cost.gameObject().getComponentInChildren<platform::Text>();
  makeIconButton(wheel_names::kClose, page, theme::kTopRight, {-66.0f, -66.0f}, 80.0f, "close",
                 theme::kRed, [&wheel] { wheel.ClosePanel(); });

  platform::Text& notice =
      widgets::makeLabel(wheel_names::kNotice, page, theme::kCentre,
                         column + Vector2{0.0f, -240.0f}, {520.0f, 80.0f}, "", theme::kSmall);
  notice.color = theme::kPale;
  notice.gameObject().setActive(false);
  wheel.noticeText = notice;

  buildLegend(page, column + Vector2{0.0f, -300.0f}, prizes);
  buildPopup(page, wheel);
  GameObject& confetti = widgets::makeGroup("Confetti", page);
  wheel.confetiEffect = confetti.addComponent<FortuneWheel::UiConfetti>();
  buildPinRig(page, turning, animator);
  page.setActive(false);
  return {&page, &wheel};
}

}  // namespace menus
