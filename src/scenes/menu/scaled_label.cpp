// Following the parents' scale with a label's font size.
#include "scenes/menu/scaled_label.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace {

// Below this share of its size a label is not drawn at all: its letters would not fit anyway.
constexpr float kHiddenBelow = 0.05f;

}  // namespace

void ScaledLabel::Start() {
  if (const auto* label = gameObject().getComponent<platform::Text>()) fullSize_ = label->fontSize;
}

void ScaledLabel::LateUpdate() {
  auto* label = gameObject().getComponent<platform::Text>();
  if (!label) return;
  float scale = 1.0f;
  for (const platform::Transform* t = transform().parent(); t; t = t->parent()) {
    scale *= std::abs(t->localScale().y);
  }
  label->fontSize = fullSize_ * scale;
  label->setEnabled(scale >= kHiddenBelow);
}
