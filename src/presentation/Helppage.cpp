// Publishing and closing the tutorial page.
#include "presentation/Helppage.h"

#include "platform/engine/game_object.h"

void Helppage::Awake() {
  Instance = this;
}

void Helppage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Helppage::CloseHelpPage() {
  gameObject().setActive(false);
}
