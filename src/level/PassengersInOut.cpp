// Passengers walking to the door and away from it, and the fades that hide the swap to seats.
#include "level/PassengersInOut.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"
#include "platform/ui/graphic.h"
#include "state/StaticVariables.h"
#include "widgets/visibility.h"

namespace level {

using platform::GameObject;
using platform::Ref;

namespace {

constexpr float kBoardingWalkSeconds = 6.75f;
constexpr float kLeavingWalkSeconds = 6.5f;
constexpr float kLeavingWalkDelay = 0.75f;
constexpr float kWalkSpacing = 0.5f;  // seconds between two figures setting off
constexpr float kBoardingFadeSeconds = 0.5f;
constexpr float kLeavingFadeSeconds = 0.8f;
constexpr float kAtTarget = 0.01f;  // a figure this close keeps its heading

std::vector<Ref<GameObject>> findAll(std::string_view tag) {
  std::vector<Ref<GameObject>> found;
  for (GameObject* object : GameObject::findGameObjectsWithTag(tag)) found.emplace_back(object);
  return found;
}

void showAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
  for (const auto& object : objects) widgets::setShown(object, shown);
}

// Turns the figure about the up axis to face `target`, then walks it there in a straight line.
platform::TweenHandle walk(GameObject& figure, const GameObject& target, float seconds,
                           float delay) {
  const platform::Vector3 to = target.transform().position();
  const platform::Vector3 from = figure.transform().position();
  if (glm::distance(glm::vec2(to.x, to.z), glm::vec2(from.x, from.z)) > kAtTarget) {
    figure.transform().lookAt({to.x, from.y, to.z});
  }
  return platform::Tween::moveTo(figure, to, seconds)
      .setDelay(delay)
      .setEase(platform::Ease::Linear);
}

}  // namespace

PassengersInOut::PassengersInOut(LevelState& state) : LevelPart(state) {
  bindOperation("GoIntoShip", [this] { GoIntoShip(); });
  bindOperation("BackFromShip", [this] { BackFromShip(); });
  bindOperation("MensAbsent", [this] { MensAbsent(); });
  bindOperation("MensPresent", [this] { MensPresent(); });
}

void PassengersInOut::Awake() {
  state_.passengers = this;
}

void PassengersInOut::Start() {
  // The boat is spawned after the level is built, so the search waits for the set-up to finish.
  Player = GameObject::findWithTag("Vehicle");
  Chars = findAll("Passenger");
  sittitngChars = findAll("BoatChar");
  PickInPos = GameObject::findWithTag("PickInPos");
  DropChar = findAll("DropChar");
  DropPos = GameObject::findWithTag("DropPos");
  FadeImage = GameObject::findWithTag("FadeImage");
  showAll(sittitngChars, false);
  showAll(DropChar, false);
  widgets::setShown(FadeImage, false);
}

void PassengersInOut::GoIntoShip() {
  const GameObject* door = PickInPos.get();
  if (!door) return;
  GameObject* boat = Player.get();
  for (std::size_t i = 0; i < Chars.size(); ++i) {
    GameObject* passenger = Chars[i].get();
    if (!passenger) continue;
    walk(*passenger, *door, kBoardingWalkSeconds, kWalkSpacing * static_cast<float>(i))
        .setOnComplete(*this, [this] { MensAbsent(); });
    if (boat) passenger->transform().setParent(&boat->transform());
  }
}

void PassengersInOut::MensAbsent() {
  fadeFromBlack(kBoardingFadeSeconds);
  if (state::StaticVariables::sv_levelComplete) return;
  showAll(Chars, false);
  showAll(sittitngChars, true);
}

void PassengersInOut::BackFromShip() {
  fadeFromBlack(kLeavingFadeSeconds);
  MensPresent();
  const GameObject* pier = DropPos.get();
  if (!pier) return;
  for (std::size_t i = 0; i < DropChar.size(); ++i) {
    GameObject* passenger = DropChar[i].get();
    if (!passenger) continue;
    walk(*passenger, *pier, kLeavingWalkSeconds,
         kLeavingWalkDelay + kWalkSpacing * static_cast<float>(i));
  }
}

void PassengersInOut::MensPresent() {
  if (!state::StaticVariables::sv_levelComplete) return;
  // As many figures walk ashore as boarded, when there are that many.
  for (std::size_t i = 0; i < Chars.size() && i < DropChar.size(); ++i) {
    widgets::setShown(DropChar[i], true);
  }
  showAll(sittitngChars, false);
}

void PassengersInOut::ChangeAlpha(float alpha) {
  GameObject* fade = FadeImage.get();
  if (!fade) return;
  if (auto* image = fade->getComponent<platform::Image>()) {
    image->color = {0.0f, 0.0f, 0.0f, alpha};
  }
}

void PassengersInOut::fadeFromBlack(float seconds) {
  widgets::setShown(FadeImage, true);
  platform::Tween::value(gameObject(), 1.0f, 0.0f, seconds,
                         [this](float alpha) { ChangeAlpha(alpha); });
}

}  // namespace level
