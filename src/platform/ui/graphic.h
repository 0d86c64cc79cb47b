// Images and text labels of the UI: what is drawn and what pointers can hit.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tintable.h"

namespace platform {

class Graphic : public Component, public Tintable {
 public:
  Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;  // pointers that hit it stop here

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  Vector4 tint() const override { return color; }
  void setTint(Vector4 rgba) override { color = rgba; }
};

class Image : public Graphic {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial360 };
  std::string sprite;  // name of a sprite made by the renderer; empty = plain colour
  Fill fill = Fill::None;
  float fillAmount = 1.0f;  // 0 to 1
  bool fillClockwise = true;
};

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float fontSize = 32.0f;  // canvas units
  Align align = Align::Center;
  bool bold = false;
};

}  // namespace platform
