// Confetti pieces as UI images thrown up from the middle, pulled down and faded out.
#include "menus/wheel/UiConfetti.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace menus::FortuneWheel {

namespace {

constexpr float kGravity = -900.0f;  // canvas units per second squared
const platform::Vector4 kColours[] = {{1.0f, 0.80f, 0.20f, 1.0f},
                                      {0.35f, 0.80f, 1.0f, 1.0f},
                                      {1.0f, 0.42f, 0.55f, 1.0f},
                                      {0.45f, 0.92f, 0.45f, 1.0f},
                                      {1.0f, 1.0f, 1.0f, 1.0f}};

}  // namespace

void UiConfetti::Play() {
  Clear();
  age_ = 0.0f;
  for (int i = 0; i < count; ++i) {
    platform::GameObject& piece =
        platform::GameObject::create("Confetti", &gameObject().transform());
    piece.setLayer(gameObject().layer());
    const float size = platform::Random::range(18.0f, 34.0f);
    piece.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    auto& image = piece.addComponent<platform::Image>();
    image.sprite = mainTexture;
    image.color = kColours[i % std::size(kColours)];
    image.raycastTarget = false;
    pieces_.push_back(
        {piece,
         {platform::Random::range(-520.0f, 520.0f), platform::Random::range(380.0f, 900.0f)},
         platform::Random::range(-360.0f, 360.0f)});
  }
}

void UiConfetti::Update() {
  if (pieces_.empty()) return;
  const float dt = platform::Time::deltaTime();
  age_ += dt;
  if (age_ >= seconds) {
    Clear();
    return;
  }
  const float fade = 1.0f - age_ / seconds;
  for (Piece& p : pieces_) {
    platform::GameObject* object = p.object.get();
    if (!object) continue;
    p.velocity.y += kGravity * dt;
    if (auto* rect = object->getComponent<platform::RectTransform>()) {
      rect->anchoredPosition += p.velocity * dt;
    }
    object->transform().rotateLocal({0.0f, 0.0f, p.spin * dt});
    if (auto* image = object->getComponent<platform::Image>()) image->setAlpha(fade);
  }
}

void UiConfetti::Clear() {
  for (Piece& p : pieces_) {
    if (platform::GameObject* object = p.object.get()) platform::GameObject::destroy(*object);
  }
  pieces_.clear();
}

}  // namespace menus::FortuneWheel
