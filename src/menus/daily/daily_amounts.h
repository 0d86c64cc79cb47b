// The seven-day reward page's coin amounts, read from the game data folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <variant>

namespace menus {

using DailyAmounts = std::array<int, 7>;

// `<folder>/daily_rewards.json`: {"amounts": [seven whole numbers, 1 to 1000000]}. A missing file
// or a bad value gives the message naming the file and the field.
std::variant<DailyAmounts, std::string> loadDailyAmounts(const std::filesystem::path& folder);

}  // namespace menus
