// Choosing the caption from the level's outcome and typing it.
#include "presentation/OnStartText.h"

#include "presentation/fail_texts.h"

namespace presentation {

namespace {

// Splits UTF-8 text into characters, so no letter is shown half typed.
std::vector<std::string> lettersOf(const std::string& text) {
  std::vector<std::string> letters;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    letters.push_back(text.substr(at, end - at));
    at = end;
  }
  return letters;
}

}  // namespace

OnStartText::OnStartText(level::LevelState& state) : level::LevelPart(state) {
  bindOperation("BeginTyping", [this] { BeginTyping(); });
  bindOperation("TypeLetter", [this] { TypeLetter(); });
}

void OnStartText::Start() {
  if (platform::Text* l = label.get()) l->text.clear();
  Invoke("BeginTyping", Startdelay);
}

void OnStartText::BeginTyping() {
  const auto caption =
      presentation::failCaption(state_.AllStarsCollected, state_.IsHit, state_.timerfalse);
  Mytextis = lettersOf(caption.value_or(mytext));
  i = 0;
  str.clear();
  TypeLetter();
  if (i < Mytextis.size()) InvokeRepeating("TypeLetter", letterspeed, letterspeed);
}

void OnStartText::TypeLetter() {
  if (i >= Mytextis.size()) {
    CancelInvoke("TypeLetter");
    return;
  }
  str += Mytextis[i++];
  if (platform::Text* l = label.get()) l->text = str;
  if (i >= Mytextis.size()) CancelInvoke("TypeLetter");
}

}  // namespace presentation
