// The weekly come-back reminder, shown on the desktop when the game closes.
#pragma once

#include <functional>
#include <string>

namespace notifications {

// Shows a desktop notification; false when the desktop offers none.
using Notifier = std::function<bool(const std::string& title, const std::string& body)>;

// The desktop's notifier: notify-send (libnotify), run without a shell.
bool notifyDesktop(const std::string& title, const std::string& body);

// Chooses the weekly text and shows it, or logs it when there is no notifier. Returns the text.
std::string remindOnClose(const Notifier& notifier = notifyDesktop);

}  // namespace notifications
