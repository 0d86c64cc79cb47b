// A caption typed letter by letter: on the fail page, the reason the level was lost.
#pragma once

#include <string>
#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace presentation {

class OnStartText : public level::LevelPart {
 public:
  platform::Ref<platform::Text> label;
  float letterspeed = 0.1f;           // seconds per letter
  float Startdelay = 0.0f;            // seconds before the first letter
  std::string mytext;                 // the caption kept when the level's flags choose none
  std::vector<std::string> Mytextis;  // the letters being typed, each a whole UTF-8 character
  std::size_t i = 0;                  // next letter
  std::string str;                    // typed so far

  explicit OnStartText(level::LevelState& state);

  void Start() override;

 private:
  void BeginTyping();
  void TypeLetter();
};

}  // namespace presentation
