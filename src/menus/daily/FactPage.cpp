// The ten facts and the page's show and close.
#include "menus/daily/FactPage.h"

#include "menus/click_sound.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "state/StaticVariables.h"

namespace menus {

// Spacing and line breaks are the page's own, kept as written.
const std::array<std::string, FactPage::kFactCount> FactPage::FactMsg{
    "The engines in motor boats have  propellers\nthat can be inboard or outboard.",
    "The boat's left side is referred to\nas the port side.",
    "The boat's right side is referred to as\nthe starboard side.",
    "Native Americans used to make boats by\ndigging out the inside of a log. These are\n the "
    "earliest canoes.",
    "Evidence from ancient references exists\n to prove that boats were used 900,000\n years ago "
    "and in prehistoric times.",
    "The engines in motor boats have\n propellers that can be inboard or outboard.",
    "Over a century ago steamboats were\n popular for transporting people and\n goods along "
    "rivers.",
    "There are approximately 18 million boats\n owned by Americans for recreational use\n today",
    "The boat's width at the widest point from\n starboard to port side is called its beam.",
    "The oldest boats found by archaeologists are \ncalled Pesse canoes. The oldest recovered "
    "boat is\nbelieved to be between 7,000 and 10,000 years old.",
};

FactPage::FactPage() {
  bindOperation("ShowFactPage", [this] { ShowFactPage(); });
  bindOperation("HideFactPage", [this] { HideFactPage(); });
}

void FactPage::OnEnable() {
  ShowFact(platform::Random::range(0, kFactCount));
}

void FactPage::ShowFactPage() {
  if (gameObject().activeSelf()) {
    ShowFact(platform::Random::range(0, kFactCount));
  } else {
    gameObject().setActive(true);
  }
}

void FactPage::ShowFact(int k) {
  const auto index = static_cast<std::size_t>(k);
  if (platform::Text* text = FactText.get()) text->text = FactMsg[index];
  if (platform::Image* image = FactImg.get()) image->sprite = FactImages[index];
}

void FactPage::HideFactPage() {
  PlayClickSound();
  gameObject().setActive(false);
  state::StaticVariables::sv_LoadScene = "ShipSelect";
  platform::SceneManager::loadScene("Loading");
}

}  // namespace menus
